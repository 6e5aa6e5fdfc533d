#include "tui/view.h"

#include <algorithm>

#include "tui/application.h"
#include "tui/group.h"
#include "tui/text.h"

namespace tui {

namespace {

// Where the view being drawn writes: the screen, the part of it the view may
// change, and the view's top left corner, all in screen coordinates.
struct PaintContext {
  Screen* screen = nullptr;
  TRect clip;
  TPoint origin;
};
// A null screen means that no paint is in progress, and WriteBuf then writes nothing.
PaintContext context;

TCommandSet initialCommands() {
  TCommandSet set;
  set.EnableAll();
  // Window commands are enabled by the window that has the focus.
  for (std::uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) set.Disable(c);
  return set;
}

TCommandSet curCommandSet = initialCommands();

}  // namespace

bool TView::commandSetChanged = false;

TView::TView(const TRect& bounds) {
  origin_ = bounds.a;
  size_ = {bounds.width(), bounds.height()};
}

TView::~TView() {
  if (owner_ != nullptr) owner_->Remove(this);
}

TRect TView::GetBounds() const { return TRect(origin_, origin_ + size_); }

TRect TView::GetExtent() const { return TRect(TPoint{0, 0}, size_); }

// Each origin is relative to the owner, so the sum of the origins up the owner chain gives screen
// coordinates. A view at x 3 in a window at x 10, itself in an owner at 0, has its local column 2
// at 15.
TPoint TView::MakeGlobal(TPoint local) const {
  TPoint p = local + origin_;
  for (const TView* o = owner_; o != nullptr; o = o->owner_) p += o->origin_;
  return p;
}

TPoint TView::MakeLocal(TPoint global) const { return global - MakeGlobal(TPoint{0, 0}); }

TRect TView::GetGlobalBounds() const {
  TPoint a = MakeGlobal(TPoint{0, 0});
  return TRect(a, a + size_);
}

void TView::SetState(std::uint16_t aState, bool enable) {
  std::uint16_t before = state_;
  if (enable) {
    state_ = static_cast<std::uint16_t>(state_ | aState);
  } else {
    state_ = static_cast<std::uint16_t>(state_ & ~aState);
  }
  // Setting a flag that is already set stops here, so it sends no second focus broadcast and asks
  // for no redraw.
  if (before == state_) return;
  bool closing = TProgram::application != nullptr && TProgram::application->closing();
  if ((aState & sfFocused) != 0 && owner_ != nullptr && !closing) {
    // Labels, history buttons and information panes follow the focus.
    message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
  if ((aState & sfVisible) != 0 && owner_ != nullptr) {
    if (!enable && owner_->current() == this) owner_->ResetCurrent();
    if (enable && owner_->current() == nullptr) owner_->ResetCurrent();
    // A view just hidden is no longer exposed, so its own DrawView below asks for nothing. The
    // request must come through the owner for the area to be painted over.
    owner_->DrawView();
  }
  DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  max = owner_ != nullptr ? owner_->size() : TPoint{32767, 32767};
}

void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  // The top left corner stays and the far edge gives way. std::clamp needs its low bound not above
  // its high one, hence the max for an owner smaller than the view's minimum.
  bounds.b.x = bounds.a.x + std::clamp(bounds.width(), min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.height(), min.y, std::max(min.y, max.y));
  if (bounds == GetBounds()) return;
  ChangeBounds(bounds);
  if (owner_ != nullptr) owner_->DrawView();
  DrawView();
}

void TView::MoveTo(int x, int y) { Locate(TRect(TPoint{x, y}, TPoint{x + size_.x, y + size_.y})); }
void TView::GrowTo(int x, int y) { Locate(TRect(origin_, TPoint{origin_.x + x, origin_.y + y})); }


void TView::ChangeBounds(const TRect& bounds) {
  origin_ = bounds.a;
  size_ = {bounds.width(), bounds.height()};
  // Makes these bounds the base from which CalcBounds follows later changes of the owner's size.
  // The size must be set first, because RecordLayout reads it back through GetBounds.
  RecordLayout();
  DrawView();
}

TPoint TView::givenOwnerSize() const {
  if (layout_.known) return layout_.ownerSize;
  return owner_ != nullptr ? owner_->size() : TPoint{0, 0};
}

void TView::RecordLayout() {
  // Without an owner there is no size to measure later growth against, so an earlier record is
  // left as it is.
  if (owner_ == nullptr) return;
  layout_.bounds = GetBounds();
  layout_.ownerSize = owner_->size();
  layout_.known = true;
}

// Computes the bounds only and leaves the view unchanged. The delta passed in counts only while no
// layout is recorded; otherwise it is replaced by the whole change since the layout was noted. A
// right edge given as 80 in an owner of 80 becomes 40 when the owner shrinks to 40, and 80 again
// when it returns, with no rounding error building up.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  TPoint ownerSize = owner_ != nullptr ? owner_->size() : size_;
  if (layout_.known && owner_ != nullptr) {
    // From the bounds given, over the whole change since then: a view cut
    // by a small owner is whole again when the owner is as large as before.
    bounds = layout_.bounds;
    delta = ownerSize - layout_.ownerSize;
  }
  auto grow = [&](int& value, int d, int s) {
    // s - d is the owner's former size, and half of it is added to round to nearest. With an owner
    // going from 80 to 120, an edge at 20 becomes (20 * 120 + 40) / 80 = 30. A former size of 0
    // cannot be divided by, so the edge then moves by d.
    if ((growMode & gfGrowRel) != 0 && s - d != 0) {
      value = (value * s + ((s - d) >> 1)) / (s - d);
    } else {
      value += d;
    }
  };
  if ((growMode & gfGrowLoX) != 0) grow(bounds.a.x, delta.x, ownerSize.x);
  if ((growMode & gfGrowHiX) != 0) grow(bounds.b.x, delta.x, ownerSize.x);
  if ((growMode & gfGrowLoY) != 0) grow(bounds.a.y, delta.y, ownerSize.y);
  if ((growMode & gfGrowHiY) != 0) grow(bounds.b.y, delta.y, ownerSize.y);
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.width(), min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.height(), min.y, std::max(min.y, max.y));
}

void TView::SetCursor(int x, int y) {
  cursor_ = {x, y};
  DrawView();
}

void TView::Show() { SetState(sfVisible, true); }

void TView::Hide() { SetState(sfVisible, false); }

void TView::Select() {
  if ((options & ofSelectable) == 0 || owner_ == nullptr) return;
  if ((options & ofTopSelect) != 0) MakeFirst();
  owner_->SetCurrent(this);
}

void TView::MakeFirst() {
  // Already at the front: nothing to move (a null target would be the back).
  if (owner_ != nullptr && owner_->first() != this) owner_->MoveInZ(this, owner_->first());
}

void TView::PutInFrontOf(TView* target) {
  if (owner_ != nullptr) owner_->MoveInZ(this, target);
}

const TPalette* TView::GetPalette() const { return nullptr; }

// Indices count from 1, and each palette's answer is the index looked up in the next owner's
// palette. If entry 3 here holds 9, the owner's entry 9 is read next; what the last palette gives
// is the attribute. An index of 0 or one past a palette's end gives errorAttribute.
std::uint8_t TView::MapColor(std::uint8_t index) const {
  if (index == 0) return errorAttribute;
  for (const TView* v = this; v != nullptr; v = v->owner_) {
    const TPalette* palette = v->GetPalette();
    if (palette == nullptr || palette->empty()) continue;
    if (index > palette->size()) return errorAttribute;
    index = (*palette)[index - 1u];
    if (index == 0) return errorAttribute;
  }
  return index;
}

bool TView::Valid(std::uint16_t /*command*/) { return true; }

std::uint16_t TView::GetHelpCtx() { return GetState(sfDragging) ? 1 : helpCtx; }

bool TView::MouseInView(TPoint global) const { return GetGlobalBounds().Contains(global); }

bool TView::Exposed() const {
  const TView* v = this;
  for (; v->owner_ != nullptr; v = v->owner_) {
    if (!v->GetState(sfVisible)) return false;
  }
  // The climb ends at a view without an owner. If that is not the running application, the tree is
  // not on the screen, even when every view in it is visible.
  return v == TProgram::application;
}

std::size_t TView::DataSize() { return 0; }
void TView::GetData(DataRecord& /*record*/, std::size_t /*at*/) {}
void TView::SetData(const DataRecord& /*record*/, std::size_t /*at*/) {}

void TView::GetData(DataRecord& record) {
  // The record only grows: fields beyond DataSize in a longer record are kept.
  if (record.size() < DataSize()) record.resize(DataSize());
  GetData(record, 0);
}

bool TView::CommandEnabled(std::uint16_t command) { return curCommandSet.Has(command); }

void TView::SetCommands(const TCommandSet& commands) {
  // The flag is raised on a real difference and not lowered here, so a change that is undone
  // before the broadcast still counts as one.
  if (commands != curCommandSet) commandSetChanged = true;
  curCommandSet = commands;
}

void TView::GetCommands(TCommandSet& commands) { commands = curCommandSet; }

void TView::EnableCommands(const TCommandSet& commands) {
  TCommandSet next = curCommandSet;
  next += commands;
  SetCommands(next);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet next = curCommandSet;
  next -= commands;
  SetCommands(next);
}

void TView::EnableCommand(std::uint16_t command) { EnableCommands(TCommandSet{command}); }

void TView::DisableCommand(std::uint16_t command) { DisableCommands(TCommandSet{command}); }

void TView::Draw() {
  for (int y = 0; y < size_.y; ++y) WriteChar(0, y, U' ', 1, size_.x);
}

void TView::DrawView() {
  if (TProgram::application != nullptr && Exposed()) TProgram::application->RequestRedraw();
}

void TView::GetEvent(TEvent& event) {
  if (owner_ != nullptr) {
    owner_->GetEvent(event);
  } else {
    event.what = evNothing;
  }
}

void TView::PutEvent(const TEvent& event) {
  if (owner_ != nullptr) owner_->PutEvent(event);
}

// Events of other kinds are read and dropped while waiting. The check for exhausted input keeps
// the loop from spinning forever when no release can come any more.
bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
  do {
    GetEvent(event);
    if (event.what == evNothing && TProgram::application != nullptr &&
        TProgram::application->inputExhausted()) {
      return false;
    }
  } while ((event.what & (mask | evMouseUp)) == 0);
  return event.what != evMouseUp;
}

std::uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(std::uint16_t command) {
  // Starts at the owner, so a view that is modal itself is not considered. Without a modal group
  // above, the command is dropped.
  for (TGroup* g = owner_; g != nullptr; g = g->owner()) {
    if (g->GetState(sfModal)) {
      g->EndModal(command);
      return;
    }
  }
}

void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize,
                     TPoint maxSize) {
  auto clampBounds = [&](TPoint where, TPoint newSize) {
    newSize.x = std::clamp(newSize.x, minSize.x, std::max(minSize.x, maxSize.x));
    newSize.y = std::clamp(newSize.y, minSize.y, std::max(minSize.y, maxSize.y));
    // Keep the top line inside the limits and some of the view reachable.
    where.x = std::clamp(where.x, limits.a.x - newSize.x + 1, limits.b.x - 1);
    where.y = std::clamp(where.y, limits.a.y, limits.b.y - 1);
    Locate(TRect(where, where + newSize));
  };
  TPoint ownerOrigin = owner_ != nullptr ? owner_->MakeGlobal(TPoint{0, 0}) : TPoint{0, 0};
  SetState(sfDragging, true);
  if (event.what == evMouseDown) {
    if ((mode & dmDragMove) != 0) {
      TPoint offset = origin_ - (event.mouse.where - ownerOrigin);
      do {
        clampBounds(event.mouse.where - ownerOrigin + offset, size_);
      } while (MouseEvent(event, evMouseMove));
    } else if ((mode & dmDragGrow) != 0) {
      TPoint offset = size_ - (event.mouse.where - ownerOrigin);
      do {
        clampBounds(origin_, event.mouse.where - ownerOrigin + offset);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    TRect saved = GetBounds();
    bool done = false;
    while (!done) {
      GetEvent(event);
      if (event.what == evNothing) {
        if (TProgram::application != nullptr && TProgram::application->inputExhausted()) break;
        continue;
      }
      if (event.what != evKeyDown) continue;
      TPoint where = origin_;
      TPoint newSize = size_;
      // Shift with an arrow resizes; a view that cannot grow stays put then.
      bool shifted = (event.keyDown.shift & kbShift) != 0;
      bool resize = shifted && (mode & dmDragGrow) != 0;
      TPoint* target = resize ? &newSize : &where;
      bool moving = resize || (!shifted && (mode & dmDragMove) != 0);
      switch (event.keyDown.keyCode) {
        case kbLeft:
          if (moving) --target->x;
          break;
        case kbRight:
          if (moving) ++target->x;
          break;
        case kbUp:
          if (moving) --target->y;
          break;
        case kbDown:
          if (moving) ++target->y;
          break;
        case kbHome:
          if ((mode & dmDragMove) != 0) where.x = limits.a.x;
          break;
        case kbEnd:
          if ((mode & dmDragMove) != 0) where.x = limits.b.x - size_.x;
          break;
        case kbPgUp:
          if ((mode & dmDragMove) != 0) where.y = limits.a.y;
          break;
        case kbPgDn:
          if ((mode & dmDragMove) != 0) where.y = limits.b.y - size_.y;
          break;
        case kbEnter:
          done = true;
          break;
        case kbEsc:
          Locate(saved);
          done = true;
          break;
        default:
          break;
      }
      if (!done) clampBounds(where, newSize);
    }
  }
  SetState(sfDragging, false);
}

void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  // message returns this pointer to its caller as the view that handled the event.
  event.message.infoPtr = this;
}

// cells holds a single row of w cells, which is repeated on each of the h rows; WriteLine relies
// on this. Positions are relative to the view, and cells outside the clip or the screen are
// skipped one by one.
void TView::WriteBuf(int x, int y, int w, int h, const Cell* cells) {
  if (context.screen == nullptr) return;
  Screen& screen = *context.screen;
  for (int row = 0; row < h; ++row) {
    int sy = context.origin.y + y + row;
    if (sy < context.clip.a.y || sy >= context.clip.b.y || sy < 0 || sy >= screen.height())
      continue;
    for (int col = 0; col < w; ++col) {
      int sx = context.origin.x + x + col;
      if (sx < context.clip.a.x || sx >= context.clip.b.x || sx < 0 || sx >= screen.width())
        continue;
      screen.at(sx, sy) = cells[col];
    }
  }
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  // The smaller width keeps WriteBuf from reading past the end of the buffer.
  WriteBuf(x, y, std::min(w, buffer.width()), h, buffer.data());
}

void TView::WriteChar(int x, int y, char32_t c, std::uint8_t colorIndex, int count) {
  if (count <= 0) return;
  TDrawBuffer b(count);
  b.MoveChar(0, c, MapColor(colorIndex), count);
  WriteLine(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view text, std::uint8_t colorIndex) {
  // The width is in columns, not bytes, as the buffer holds one cell per column.
  int width = textWidth(text);
  if (width <= 0) return;
  TDrawBuffer b(width);
  b.MoveStr(0, text, MapColor(colorIndex));
  WriteLine(x, y, width, 1, b);
}

Screen* TView::PaintScreen() { return context.screen; }

TRect TView::PaintClip() { return context.clip; }

void TView::Paint(Screen& screen, const TRect& clip) {
  if (!GetState(sfVisible)) return;
  TRect bounds = GetGlobalBounds();
  // Draw may paint subviews, and each nested Paint sets the context anew. Putting the old one back
  // lets the owner go on writing in its own coordinates and clip.
  PaintContext saved = context;
  context.screen = &screen;
  context.clip = TRect(bounds).Intersect(clip);
  context.origin = bounds.a;
  if (!context.clip.Empty()) Draw();
  context = saved;
  // The shadow falls outside the view's bounds, so it is clipped to the caller's clip and not to
  // the narrower one used for Draw.
  if (GetState(sfShadow)) PaintShadow(screen, bounds, clip);
}

// Changes only the attribute, so the characters below stay readable. For bounds from (10, 5) to
// (30, 15), it darkens columns 30 and 31 on rows 6 to 15, and row 15 from column 12 to 29.
void TView::PaintShadow(Screen& screen, const TRect& bounds, const TRect& clip) {
  TRect area = TRect(0, 0, screen.width(), screen.height()).Intersect(clip);
  auto darken = [&](int x, int y) {
    if (area.Contains(TPoint{x, y})) screen.at(x, y).attr = shadowAttribute;
  };
  for (int y = bounds.a.y + 1; y <= bounds.b.y; ++y) {
    darken(bounds.b.x, y);
    darken(bounds.b.x + 1, y);
  }
  for (int x = bounds.a.x + 2; x < bounds.b.x; ++x) darken(x, bounds.b.y);
}

void TView::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    if ((state_ & (sfSelected | sfDisabled)) == 0 && (options & ofSelectable) != 0) {
      Select();
      // Without ofFirstClick the click is used up by selecting the view, so code that runs after
      // this handler sees no mouse press.
      if ((options & ofFirstClick) == 0) ClearEvent(event);
    }
  }
}

void* message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  TEvent event = makeMessageEvent(what, command, infoPtr);
  receiver->HandleEvent(event);
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

void destroy(TView* view) {
  if (view == nullptr) return;
  if (view->owner() != nullptr) view->owner()->Remove(view);
  if (TProgram::application != nullptr && view != TProgram::application) {
    // The view may still be handling the event that led here, so deleting it now would leave
    // running methods on a dead object. The application itself cannot be put on its own list and
    // is deleted directly.
    TProgram::application->DeferDelete(view);
  } else {
    delete view;
  }
}

}  // namespace tui
