/*
 * Shows the entries that belong to the focused view's help context and turns a click or a bound
 * key into a command event. The entries are looked up again through items() on each draw, hit test
 * and key press, so they follow the focus without being stored. Draw and ItemAt count the same
 * width for an entry, which ties a click to what is shown. While the mouse button is held,
 * pressed_ carries the entry under it from HandleEvent to Draw.
 */
#include "tui/status_line.h"

#include "tui/application.h"
#include "tui/text.h"

namespace tui {

namespace {

// The same colours as the menus: 1 normal, 2 disabled, 3 hot letter,
// 4 selected, 5 selected disabled, 6 selected hot letter.
const TPalette statusPalette = makePalette({2, 3, 4, 5, 6, 7});

const std::vector<TStatusItem> noItems;

}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), defs_(std::move(defs)) {
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  eventMask = static_cast<std::uint16_t>(eventMask | evBroadcast);
}

// Goes from the application down the chain of current views; the innermost context other than
// hcNoContext wins, so a view without one takes that of its owners.
std::uint16_t TStatusLine::focusedHelpCtx() const {
  const TView* v = TProgram::application;
  std::uint16_t ctx = hcNoContext;
  while (v != nullptr) {
    ctx = const_cast<TView*>(v)->GetHelpCtx() != hcNoContext ? const_cast<TView*>(v)->GetHelpCtx() : ctx;
    const auto* group = dynamic_cast<const TGroup*>(v);
    v = group != nullptr ? group->current() : nullptr;
  }
  return ctx;
}

const std::vector<TStatusItem>& TStatusLine::items() const {
  std::uint16_t ctx = focusedHelpCtx();
  for (const TStatusDef& def : defs_) {
    // The first range that holds the context wins, so a narrow range must stand before a wider one
    // that contains it.
    if (ctx >= def.min && ctx <= def.max) return def.items;
  }
  return noItems;
}

std::string TStatusLine::hint(std::uint16_t /*helpCtx*/) { return std::string(); }

const TPalette* TStatusLine::GetPalette() const { return &statusPalette; }

int TStatusLine::ItemAt(TPoint global) const {
  TPoint p = MakeLocal(global);
  if (p.y != 0) return -1;
  const std::vector<TStatusItem>& entries = items();
  int x = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].text.empty()) continue;
    // One blank on either side: texts of 4 and 6 columns take columns 0 to 5 and 6 to 13. Entries
    // without text take no columns but still count in the index returned.
    int w = cstrLen(entries[i].text) + 2;
    if (p.x >= x && p.x < x + w) return static_cast<int>(i);
    x += w;
  }
  return -1;
}

void TStatusLine::Draw() {
  int w = size().x;
  TDrawBuffer b(w);
  b.MoveChar(0, U' ', MapColor(1), w);
  const std::vector<TStatusItem>& entries = items();
  int x = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TStatusItem& item = entries[i];
    if (item.text.empty()) continue;
    int l = cstrLen(item.text);
    if (x + l + 2 > w) break;
    bool disabled = !CommandEnabled(item.command);
    bool selected = static_cast<int>(i) == pressed_;
    std::uint8_t normal = MapColor(selected ? (disabled ? 5 : 4) : (disabled ? 2 : 1));
    std::uint8_t hot = MapColor(selected ? (disabled ? 5 : 6) : (disabled ? 2 : 3));
    b.MoveChar(x, U' ', normal, l + 2);
    b.MoveCStr(x + 1, item.text, normal, hot);
    x += l + 2;
  }
  std::string text = hint(focusedHelpCtx());
  // The test leaves room for the bar, its blank and at least one column of the hint.
  if (!text.empty() && x + 2 < w) b.MoveStr(x, "│ " + text, MapColor(1));
  WriteLine(0, 0, w, 1, b);
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      if (!MouseInView(event.mouse.where)) break;
      do {
        int at = ItemAt(event.mouse.where);
        if (at != pressed_) {
          pressed_ = at;
          DrawView();
        }
      } while (MouseEvent(event, evMouseMove));
      // Only a button released over an entry chooses it; sliding off before the release gives -1
      // and issues nothing.
      int chosen = event.what == evMouseUp ? ItemAt(event.mouse.where) : -1;
      pressed_ = -1;
      DrawView();
      if (chosen >= 0) {
        const TStatusItem& item = items()[static_cast<std::size_t>(chosen)];
        if (CommandEnabled(item.command)) PutEvent(makeMessageEvent(evCommand, item.command));
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      for (const TStatusItem& item : items()) {
        if (item.keyCode != kbNoKey && item.keyCode == event.keyDown.keyCode) {
          // A bound key of a disabled command does nothing, nowhere.
          ClearEvent(event);
          if (CommandEnabled(item.command)) PutEvent(makeMessageEvent(evCommand, item.command));
          // The event has been cleared, so its key must not be compared with further entries.
          break;
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

}  // namespace tui
