#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tui/keys.h"
#include "tui/view.h"

namespace tui {

struct TMenu;

/// One entry of a menu: a command item (name with a "~" hot letter, command,
/// key code that chooses it from anywhere, key label shown at the right),
/// a submenu (name and items), or a separator line (empty name).
struct TMenuItem {
  std::string name;
  std::uint16_t command = 0;
  std::uint16_t keyCode = kbNoKey;
  std::uint16_t helpCtx = hcNoContext;
  std::string param;
  std::shared_ptr<TMenu> subMenu;

  bool IsSeparator() const { return name.empty(); }
  /// Command items are disabled with their command; submenus never are.
  bool Disabled() const { return subMenu == nullptr && !IsSeparator() && !TView::CommandEnabled(command); }
};

/// The items of a menu, top to bottom (or left to right in the bar).
struct TMenu {
  std::vector<TMenuItem> items;
};

/// A command item.
TMenuItem menuItem(std::string_view name, std::uint16_t command, std::uint16_t keyCode,
                   std::uint16_t helpCtx = hcNoContext, std::string_view param = {});
/// A separator line.
TMenuItem newLine();
/// A submenu with its items.
TMenuItem subMenu(std::string_view name, std::uint16_t helpCtx, std::vector<TMenuItem> items);

/// One entry of the status line: text with "~" marks (empty: shows nothing
/// and only binds the key), key code and command.
struct TStatusItem {
  std::string text;
  std::uint16_t keyCode = kbNoKey;
  std::uint16_t command = 0;
};

/// The status line's entries for the help contexts min to max.
struct TStatusDef {
  std::uint16_t min = 0;
  std::uint16_t max = 0xFFFF;
  std::vector<TStatusItem> items;
};

}  // namespace tui
