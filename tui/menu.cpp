/*
 * Builds menu entries by value, so nested calls can describe a whole menu tree.
 */
#include "tui/menu.h"

namespace tui {

TMenuItem menuItem(std::string_view name, std::uint16_t command, std::uint16_t keyCode,
                   std::uint16_t helpCtx, std::string_view param) {
  TMenuItem item;
  item.name = std::string(name);
  item.command = command;
  item.keyCode = keyCode;
  item.helpCtx = helpCtx;
  item.param = std::string(param);
  return item;
}

// The default item has an empty name, which is what marks a separator.
TMenuItem newLine() { return TMenuItem{}; }

TMenuItem subMenu(std::string_view name, std::uint16_t helpCtx, std::vector<TMenuItem> items) {
  TMenuItem item;
  item.name = std::string(name);
  item.helpCtx = helpCtx;
  // Copies of the item share this one TMenu.
  item.subMenu = std::make_shared<TMenu>();
  item.subMenu->items = std::move(items);
  return item;
}

}  // namespace tui
