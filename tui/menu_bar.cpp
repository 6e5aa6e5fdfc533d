#include "tui/menu_bar.h"

#include "tui/application.h"
#include "tui/text.h"

namespace tui {

namespace {

// 1 normal, 2 disabled, 3 hot letter, 4 selected, 5 selected disabled,
// 6 selected hot letter (indices of the application's palette).
const TPalette menuPalette = makePalette({2, 3, 4, 5, 6, 7});

struct ItemColors {
  std::uint8_t normal;
  std::uint8_t hot;
};

// A disabled entry gets the same colour for text and hot letter, so its letter does not stand out.
ItemColors itemColors(const TView& view, const TMenuItem& item, bool selected) {
  bool disabled = item.Disabled();
  if (selected) {
    return {view.MapColor(disabled ? 5 : 4), view.MapColor(disabled ? 5 : 6)};
  }
  return {view.MapColor(disabled ? 2 : 1), view.MapColor(disabled ? 2 : 3)};
}

// Searches depth first, so the earliest entry in menu order wins when two share a key. Disabled
// entries are found too; callers have to test for them.
const TMenuItem* findIn(const TMenu& menu, std::uint16_t keyCode) {
  for (const TMenuItem& item : menu.items) {
    if (item.subMenu != nullptr) {
      if (const TMenuItem* found = findIn(*item.subMenu, keyCode)) return found;
    } else if (!item.IsSeparator() && item.keyCode != kbNoKey && item.keyCode == keyCode) {
      return &item;
    }
  }
  return nullptr;
}

int contentWidth(const TMenu& menu) {
  int width = 0;
  for (const TMenuItem& item : menu.items) {
    int w = cstrLen(item.name);
    // Two blank columns separate the name from the key label: a name of 4 and a label of 6 need
    // 12.
    if (!item.param.empty()) w += 2 + textWidth(item.param);
    width = std::max(width, w);
  }
  return width;
}

}  // namespace

// ---------------------------------------------------------------------------

TMenuBox::TMenuBox(TPoint origin, const TMenu& menu, const TRect& limits)
    : TView(TRect(0, 0, 0, 0)), menu_(menu) {
  // The extra 4 columns are the two borders and one blank inside each; the extra 2 rows are the
  // top and bottom borders.
  int w = contentWidth(menu) + 4;
  int h = static_cast<int>(menu.items.size()) + 2;
  TPoint a = origin;
  // A box that would stick out is moved left, but not past the left limit: in limits 0 to 80, a
  // box 16 wide wanted at 70 starts at 64. The next line does the same for the height.
  if (a.x + w > limits.b.x) a.x = std::max(limits.b.x - w, limits.a.x);
  if (a.y + h > limits.b.y) a.y = std::max(limits.b.y - h, limits.a.y);
  ChangeBounds(TRect(a, a + TPoint{w, h}));
  SetState(sfShadow, true);
}

const TPalette* TMenuBox::GetPalette() const { return &menuPalette; }

int TMenuBox::ItemAt(TPoint global) const {
  TPoint p = MakeLocal(global);
  // Excluding the border also keeps the index in range, since the box is two rows higher than its
  // number of items.
  if (p.x < 1 || p.x >= size().x - 1 || p.y < 1 || p.y >= size().y - 1) return -1;
  int index = p.y - 1;
  if (menu_.items[static_cast<std::size_t>(index)].IsSeparator()) return -1;
  return index;
}

void TMenuBox::SetCurrent(int index) {
  if (index == current_) return;
  current_ = index;
  DrawView();
}

void TMenuBox::Step(int direction) {
  auto n = static_cast<int>(menu_.items.size());
  if (n == 0) return;
  // With nothing highlighted, start just outside the list, so that the first step lands on the
  // first or the last entry.
  int i = current_ < 0 ? (direction > 0 ? -1 : n) : current_;
  // At most n tries, so a menu made up of separators ends the loop with the highlight unchanged.
  // Disabled entries are not skipped.
  for (int k = 0; k < n; ++k) {
    // The remainder of a negative number is negative in C++, hence the second one: with n = 5,
    // stepping back from 0 gives -1, then 4.
    i = ((i + direction) % n + n) % n;
    if (!menu_.items[static_cast<std::size_t>(i)].IsSeparator()) {
      SetCurrent(i);
      return;
    }
  }
}

void TMenuBox::Draw() {
  int w = size().x;
  std::uint8_t frame = MapColor(1);
  TDrawBuffer b(w);
  b.MoveChar(0, U'─', frame, w);
  b.PutChar(0, U'┌');
  b.PutChar(w - 1, U'┐');
  WriteLine(0, 0, w, 1, b);
  int y = 1;
  for (std::size_t i = 0; i < menu_.items.size(); ++i, ++y) {
    const TMenuItem& item = menu_.items[i];
    b.MoveChar(0, U' ', frame, w);
    if (item.IsSeparator()) {
      b.MoveChar(0, U'─', frame, w);
      b.PutChar(0, U'├');
      b.PutChar(w - 1, U'┤');
    } else {
      ItemColors colors = itemColors(*this, item, static_cast<int>(i) == current_);
      b.MoveChar(1, U' ', colors.normal, w - 2);
      b.MoveCStr(2, item.name, colors.normal, colors.hot);
      // The label ends one blank before the border: in a box 16 wide a label of 6 takes columns 8
      // to 13.
      if (!item.param.empty()) b.MoveStr(w - 2 - textWidth(item.param), item.param, colors.normal);
      b.MoveChar(0, U'│', frame, 1);
      b.MoveChar(w - 1, U'│', frame, 1);
    }
    WriteLine(0, y, w, 1, b);
  }
  b.MoveChar(0, U'─', frame, w);
  b.PutChar(0, U'└');
  b.PutChar(w - 1, U'┘');
  WriteLine(0, y, w, 1, b);
}

// ---------------------------------------------------------------------------

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu) : TView(bounds), menu_(std::move(menu)) {
  growMode = gfGrowHiX;
  // Keys reach the bar before the focused view, so its shortcuts work wherever the focus is.
  options = static_cast<std::uint16_t>(options | ofPreProcess);
  eventMask = static_cast<std::uint16_t>(eventMask | evBroadcast);
}

// An open box is inserted in the application, not in the bar, so the bar has to dispose of it.
TMenuBar::~TMenuBar() { CloseBox(); }

const TPalette* TMenuBar::GetPalette() const { return &menuPalette; }

const TMenuItem* TMenuBar::FindHotKey(std::uint16_t keyCode) const {
  if (keyCode == kbNoKey) return nullptr;
  return findIn(menu_, keyCode);
}

// ItemX, ItemAt and Draw must agree on the layout: cells start at column 1, and each is the name
// with a blank on both sides. Names 4 and 5 wide put entry 2 at 1 + 6 + 7 = 14.
int TMenuBar::ItemX(int index) const {
  int x = 1;
  for (int i = 0; i < index && i < static_cast<int>(menu_.items.size()); ++i) {
    x += cstrLen(menu_.items[static_cast<std::size_t>(i)].name) + 2;
  }
  return x;
}

int TMenuBar::ItemAt(TPoint global) const {
  TPoint p = MakeLocal(global);
  if (p.y != 0) return -1;
  int x = 1;
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    int w = cstrLen(menu_.items[i].name) + 2;
    if (p.x >= x && p.x < x + w) return static_cast<int>(i);
    x += w;
  }
  return -1;
}

int TMenuBar::BarIndexOfLetter(char32_t letter) const {
  // altChar gives 0 for a key that is no Alt code, and that must not match an entry without a hot
  // letter.
  if (letter == 0) return -1;
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    if (hotLetter(menu_.items[i].name) == upperChar(letter)) return static_cast<int>(i);
  }
  return -1;
}

void TMenuBar::Draw() {
  int w = size().x;
  TDrawBuffer b(w);
  b.MoveChar(0, U' ', MapColor(1), w);
  int x = 1;
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    const TMenuItem& item = menu_.items[i];
    int l = cstrLen(item.name);
    if (x + l + 2 > w) break;
    ItemColors colors = itemColors(*this, item, static_cast<int>(i) == current_);
    b.MoveChar(x, U' ', colors.normal, l + 2);
    b.MoveCStr(x + 1, item.name, colors.normal, colors.hot);
    x += l + 2;
  }
  WriteLine(0, 0, w, 1, b);
}

void TMenuBar::OpenBox(bool highlightFirst) {
  // Closing comes first, so moving to an entry without a submenu leaves no box of the previous
  // entry behind.
  CloseBox();
  if (current_ < 0 || TProgram::application == nullptr) return;
  const TMenuItem& item = menu_.items[static_cast<std::size_t>(current_)];
  if (item.subMenu == nullptr) return;
  TPoint origin = MakeGlobal(TPoint{ItemX(current_), 1});
  TProgram* app = TProgram::application;
  // The box lives in the application's coordinates, so the point below the bar entry is converted
  // through global ones.
  box_ = new TMenuBox(app->MakeLocal(origin), *item.subMenu, app->GetExtent());
  if (highlightFirst) box_->Step(1);
  app->Insert(box_);
}

void TMenuBar::CloseBox() {
  if (box_ == nullptr) return;
  TMenuBox* box = box_;
  // box_ is cleared before the deletion, so nothing that runs meanwhile can reach the dying box
  // through it.
  box_ = nullptr;
  delete box;
}

bool TMenuBar::SessionKey(const TEvent& event, std::uint16_t& result) {
  auto n = static_cast<int>(menu_.items.size());
  std::uint16_t code = event.keyDown.keyCode;
  auto choose = [&](const TMenuItem& item) {
    if (item.IsSeparator() || item.Disabled() || item.subMenu != nullptr) return false;
    result = item.command;
    return true;
  };
  switch (code) {
    case kbEsc:
      // As on the classic platform, one Esc closes a box opened from the
      // bar together with the bar: the next keys go to the window again.
      return true;
    case kbLeft:
    case kbRight:
      current_ = ((current_ + (code == kbLeft ? -1 : 1)) % n + n) % n;
      DrawView();
      if (box_ != nullptr) OpenBox(true);
      return false;
    case kbDown:
    case kbUp:
      if (box_ == nullptr) {
        OpenBox(true);
      } else {
        box_->Step(code == kbDown ? 1 : -1);
      }
      return false;
    case kbHome:
    case kbEnd:
      if (box_ != nullptr) {
        box_->SetCurrent(-1);
        box_->Step(code == kbHome ? 1 : -1);
      }
      return false;
    case kbEnter:
      if (box_ == nullptr) {
        const TMenuItem& item = menu_.items[static_cast<std::size_t>(current_)];
        if (item.subMenu != nullptr) {
          OpenBox(true);
          return false;
        }
        return choose(item);
      }
      if (box_->current() >= 0)
        return choose(box_->menu().items[static_cast<std::size_t>(box_->current())]);
      return false;
    default:
      break;
  }
  char32_t alt = altChar(code);
  if (alt != 0) {
    int index = BarIndexOfLetter(alt);
    if (index >= 0) {
      current_ = index;
      DrawView();
      OpenBox(true);
      return false;
    }
  } else if (event.keyDown.charCode >= U' ' &&
             (event.keyDown.shift & (kbAltShift | kbCtrlShift)) == 0) {
    char32_t letter = upperChar(event.keyDown.charCode);
    if (box_ != nullptr) {
      const TMenu& menu = box_->menu();
      for (std::size_t i = 0; i < menu.items.size(); ++i) {
        if (!menu.items[i].IsSeparator() && hotLetter(menu.items[i].name) == letter) {
          box_->SetCurrent(static_cast<int>(i));
          return choose(menu.items[i]);
        }
      }
      return false;
    }
    int index = BarIndexOfLetter(letter);
    if (index >= 0) {
      current_ = index;
      DrawView();
      OpenBox(true);
    }
    return false;
  }
  const TMenuItem* item = FindHotKey(code);
  if (item != nullptr && !item->Disabled()) {
    result = item->command;
    return true;
  }
  return false;
}

bool TMenuBar::SessionMouse(const TEvent& event, std::uint16_t& result) {
  TPoint where = event.mouse.where;
  int barIndex = ItemAt(where);
  bool inBox = box_ != nullptr && box_->MouseInView(where);
  int boxIndex = inBox ? box_->ItemAt(where) : -1;
  bool pressed =
      event.what == evMouseDown || (event.what == evMouseMove && event.mouse.buttons != 0);
  if (pressed) {
    if (barIndex >= 0) {
      if (barIndex != current_ || box_ == nullptr) {
        current_ = barIndex;
        DrawView();
        OpenBox(false);
      }
    } else if (inBox) {
      box_->SetCurrent(boxIndex);
    } else if (event.what == evMouseDown) {
      return true;
    }
    return false;
  }
  if (event.what == evMouseUp) {
    if (inBox) {
      if (boxIndex < 0) return false;
      const TMenuItem& item = box_->menu().items[static_cast<std::size_t>(boxIndex)];
      if (item.Disabled()) return false;
      result = item.command;
      return true;
    }
    if (barIndex >= 0) {
      const TMenuItem& item = menu_.items[static_cast<std::size_t>(barIndex)];
      if (item.subMenu == nullptr && !item.Disabled()) {
        result = item.command;
        return true;
      }
      return false;
    }
    return true;
  }
  return false;
}

std::uint16_t TMenuBar::runMenu(int index, bool open, const TEvent* start) {
  if (menu_.items.empty()) return 0;
  current_ = std::clamp(index, 0, static_cast<int>(menu_.items.size()) - 1);
  DrawView();
  std::uint16_t result = 0;
  bool done = false;
  if (start != nullptr && (start->what & evMouse) != 0) {
    // The press that started the session is handled like a later one, so it opens the box under
    // the mouse without a highlight.
    done = SessionMouse(*start, result);
  } else if (open) {
    OpenBox(true);
  }
  while (!done) {
    TEvent event;
    GetEvent(event);
    if (event.what == evNothing) {
      // Once the input is exhausted no event can end the session, so the loop has to stop by
      // itself.
      if (TProgram::application != nullptr && TProgram::application->inputExhausted()) break;
      continue;
    }
    if ((event.what & evMouse) != 0) {
      done = SessionMouse(event, result);
    } else if (event.what == evKeyDown) {
      done = SessionKey(event, result);
    } else if (event.what == evCommand) {
      // A key of the status line ends the menu; its command runs afterwards.
      if (event.message.command != cmMenu) PutEvent(event);
      // cmMenu is dropped, not put back, so during a session it closes the menu instead of
      // starting another one.
      done = true;
    }
  }
  CloseBox();
  current_ = -1;
  DrawView();
  return result;
}

void TMenuBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  std::uint16_t command = 0;
  switch (event.what) {
    case evMouseDown:
      if (MouseInView(event.mouse.where)) {
        int index = ItemAt(event.mouse.where);
        // Copied because ClearEvent wipes the event before the session reads it.
        TEvent start = event;
        ClearEvent(event);
        command = index >= 0 ? runMenu(index, true, &start) : 0;
      }
      break;
    case evKeyDown: {
      int index = BarIndexOfLetter(altChar(event.keyDown.keyCode));
      if (index >= 0) {
        ClearEvent(event);
        command = runMenu(index, true, nullptr);
        break;
      }
      const TMenuItem* item = FindHotKey(event.keyDown.keyCode);
      if (item != nullptr) {
        // A bound key of a disabled command does nothing, nowhere.
        ClearEvent(event);
        if (!item->Disabled()) command = item->command;
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) {
        ClearEvent(event);
        // Highlights the first entry without opening its box.
        command = runMenu(0, false, nullptr);
      }
      break;
    case evBroadcast:
      // Entries are coloured by whether their command is enabled, so a change of that set calls
      // for a redraw.
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
  if (command != 0) PutEvent(makeMessageEvent(evCommand, command));
}

}  // namespace tui
