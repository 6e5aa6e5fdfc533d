#include "tui/group.h"

#include <algorithm>
#include <new>
#include <utility>

#include "tui/application.h"

namespace tui {

namespace {

// Runs a function when the scope is left, normally or by an exception.
template <typename F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() { f_(); }
  // A copy would run the function a second time.
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F f_;
};

}  // namespace

// Shared by all groups: the number of events being handled by Execute loops at this moment. A
// modal view run from within a handler raises it to 2.
int TGroup::dispatchDepth_ = 0;

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options = static_cast<std::uint16_t>(options | ofSelectable);
  // The group accepts every kind of event, because HandleBy tests this mask before its children
  // get a chance.
  eventMask = 0xFFFF;
}

// The group owns its views and deletes them, whereas Remove hands a view back undeleted. The loop
// runs over a copy, and each view is detached before it is deleted, so it no longer points at a
// group being destroyed.
TGroup::~TGroup() {
  std::vector<TView*> views = views_;
  current_ = nullptr;
  for (TView* p : views) {
    p->owner_ = nullptr;
    delete p;
  }
  views_.clear();
}

bool TGroup::Contains(const TView* view) const {
  return std::find(views_.begin(), views_.end(), view) != views_.end();
}

void TGroup::Insert(TView* p) { InsertBefore(p, nullptr); }

void TGroup::InsertBefore(TView* p, TView* target) {
  if (p == nullptr || p->owner_ == this) return;
  if (p->owner_ != nullptr) p->owner_->Remove(p);
  auto at = target != nullptr ? std::find(views_.begin(), views_.end(), target) : views_.end();
  views_.insert(at, p);
  p->owner_ = this;
  // Centred views go to the middle of this group; one larger than the group
  // keeps its top left corner in sight (our choice).
  if ((p->options & ofCenterX) != 0) p->origin_.x = std::max((size().x - p->size().x) / 2, 0);
  if ((p->options & ofCenterY) != 0) p->origin_.y = std::max((size().y - p->size().y) / 2, 0);
  p->RecordLayout();
  // The views of the active window are active, also those that come late.
  p->SetState(sfActive, GetState(sfActive));
  if (p->GetState(sfVisible) && (p->options & ofSelectable) != 0 &&
      ((p->options & ofTopSelect) != 0 || current_ == nullptr)) {
    SetCurrent(p);
  }
  DrawView();
}

void TGroup::Remove(TView* p) {
  auto at = std::find(views_.begin(), views_.end(), p);
  if (at == views_.end()) return;
  // Unlinked first, so that a repaint on the way never meets it.
  views_.erase(at);
  bool wasCurrent = current_ == p;
  // Deselected while the owner is still set; the successor is chosen only after p has been
  // detached.
  if (wasCurrent) SetCurrent(nullptr);
  p->owner_ = nullptr;
  if (wasCurrent) ResetCurrent();
  DrawView();
}

// The old view loses focus before selection, the new one gains selection before focus. Focus is
// passed on only when the group has it. In between current_ is null, so code called by the old
// view's state change finds no current view.
void TGroup::SetCurrent(TView* p) {
  if (current_ == p) return;
  TView* old = current_;
  current_ = nullptr;
  if (old != nullptr) {
    if (GetState(sfFocused)) old->SetState(sfFocused, false);
    old->SetState(sfSelected, false);
  }
  current_ = p;
  if (p != nullptr) {
    p->SetState(sfSelected, true);
    if (GetState(sfFocused)) p->SetState(sfFocused, true);
  }
}

// Chooses the frontmost visible selectable view other than the current one. If there is none, the
// current view stays, unless it is hidden.
void TGroup::ResetCurrent() {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    TView* p = *it;
    if (p != current_ && p->GetState(sfVisible) && (p->options & ofSelectable) != 0) {
      SetCurrent(p);
      return;
    }
  }
  if (current_ != nullptr && !(current_->GetState(sfVisible))) SetCurrent(nullptr);
}

void TGroup::SelectNext(bool forwards) {
  if (views_.empty()) return;
  auto n = static_cast<int>(views_.size());
  auto start = static_cast<int>(std::find(views_.begin(), views_.end(), current_) - views_.begin());
  // Without a current view the search starts so that its first step reaches index 0 forwards, or n
  // - 1 backwards.
  if (start >= n) start = forwards ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    // Adding n keeps the index from going negative: with n = 4, one step back from 0 gives (-1 +
    // 4) % 4 = 3. Step n comes back to the starting view.
    int i = ((forwards ? start + step : start - step) % n + n) % n;
    TView* p = views_[static_cast<std::size_t>(i)];
    if (p->GetState(sfVisible) && (p->options & ofSelectable) != 0) {
      p->Select();
      return;
    }
  }
}

// Places p directly in front of target, or at the very back when target is null. From A, B, C,
// moving A to B gives B, A, C.
void TGroup::MoveInZ(TView* p, TView* target) {
  auto at = std::find(views_.begin(), views_.end(), p);
  if (at == views_.end() || p == target) return;
  views_.erase(at);
  // Searched only after the erase, which invalidates earlier iterators.
  auto to = target != nullptr ? std::find(views_.begin(), views_.end(), target) : views_.begin();
  if (target != nullptr && to != views_.end()) ++to;
  views_.insert(to, p);
  DrawView();
}

void TGroup::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // All children share the active and dragging states, but only the current one shares the focus.
  // The mask keeps other bits from spreading.
  if ((aState & (sfActive | sfDragging)) != 0) {
    for (TView* p : views_)
      p->SetState(static_cast<std::uint16_t>(aState & (sfActive | sfDragging)), enable);
  }
  if ((aState & sfFocused) != 0 && current_ != nullptr) current_->SetState(sfFocused, enable);
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Taken before the base class changes size().
  TPoint delta{bounds.width() - size().x, bounds.height() - size().y};
  TView::ChangeBounds(bounds);
  // Children are placed relative to the group, so a pure move leaves them alone.
  if (delta.x == 0 && delta.y == 0) return;
  for (TView* p : std::vector<TView*>(views_)) {
    // The bounds follow from those the view was given (by its creator, the
    // user, tile or zoom) and the size this group had then; fitting the
    // view into a smaller group does not change them, so it gets its size
    // back when the group grows again.
    TView::Layout given = p->layout_;
    TRect r;
    p->CalcBounds(r, delta);
    p->ChangeBounds(r);
    p->layout_ = given;
  }
}

bool TGroup::Valid(std::uint16_t command) {
  // Front to back: on a quit, the window in view is asked about first.
  const std::vector<TView*> views(views_.rbegin(), views_.rend());
  for (TView* p : views) {
    if (p->owner() == this && !p->Valid(command)) return false;
  }
  return true;
}

std::size_t TGroup::DataSize() {
  std::size_t total = 0;
  for (TView* p : views_) total += p->DataSize();
  return total;
}

// Each view starts where the one before it ended, so the list order fixes the record's layout.
// SetData must meet the same order.
void TGroup::GetData(DataRecord& record, std::size_t at) {
  for (TView* p : views_) {
    p->GetData(record, at);
    at += p->DataSize();
  }
}

void TGroup::SetData(const DataRecord& record, std::size_t at) {
  for (TView* p : views_) {
    p->SetData(record, at);
    at += p->DataSize();
  }
}

// Runs p as a modal view and returns the command that ended it. A view without an owner is
// inserted for the time of the loop and then handed back to the caller undeleted; a view of
// another group is run by that group.
std::uint16_t TGroup::ExecView(TView* p) {
  if (p == nullptr) return cmCancel;
  if (p->owner() != nullptr && p->owner() != this) return p->owner()->ExecView(p);
  TView* saveCurrent = current_;
  TCommandSet saveCommands;
  GetCommands(saveCommands);
  bool inserted = p->owner() == nullptr;
  // Put back what the loop changed, also when a handler throws.
  ScopeExit restore([&] {
    if (p->owner() == this && inserted) Remove(p);
    // The earlier current view may have been removed during the loop, so it is looked up before it
    // is selected again.
    if (saveCurrent != nullptr && Contains(saveCurrent)) {
      SetCurrent(saveCurrent);
    } else if (current_ == p || current_ == nullptr) {
      ResetCurrent();
    }
    p->SetState(sfModal, false);
    SetCommands(saveCommands);
  });
  p->SetState(sfModal, true);
  if (inserted) Insert(p);
  SetCurrent(p);
  return p->Execute();
}

std::uint16_t TGroup::Execute() {
  do {
    // Reset on each round: when Valid refuses the ending command, the loop goes on waiting for
    // another.
    endState_ = 0;
    do {
      TEvent event;
      GetEvent(event);
      if (event.what != evNothing) {
        ++dispatchDepth_;
        // The count also drops when a handler throws; exceptions other than bad_alloc leave
        // Execute.
        ScopeExit leave([] { --dispatchDepth_; });
        try {
          HandleEvent(event);
        } catch (const std::bad_alloc&) {
          // The operation that wanted memory stops; the program goes on.
          if (TProgram::application != nullptr) TProgram::application->OutOfMemory();
          event.what = evNothing;
        }
      }
      if (event.what != evNothing) EventError(event);
    } while (endState_ == 0 &&
             !(TProgram::application != nullptr && TProgram::application->inputExhausted()));
  } while (endState_ != 0 && !Valid(endState_));
  // A zero here means the input ran out before any command ended the loop.
  return endState_ != 0 ? endState_ : static_cast<std::uint16_t>(cmCancel);
}

void TGroup::EndModal(std::uint16_t command) {
  // Only a modal group ends its own loop, and the loop notices once the current event has been
  // handled.
  if (GetState(sfModal)) {
    endState_ = command;
  } else {
    TView::EndModal(command);
  }
}

void TGroup::Draw() {
  Screen* screen = PaintScreen();
  if (screen == nullptr) return;
  TRect clip = PaintClip();
  for (TView* p : views_) p->Paint(*screen, clip);
}

void TGroup::EventError(TEvent& /*event*/) {}

// The owner test matters because callers walk over copies: an earlier handler may have removed p.
// A disabled view misses mouse and focused events but still gets the other kinds its mask admits.
void TGroup::HandleBy(TView* p, TEvent& event) {
  if (p == nullptr || p->owner() != this) return;
  if (p->GetState(sfDisabled) && (event.what & (positionalEvents | focusedEvents)) != 0) return;
  if ((event.what & p->eventMask) == 0) return;
  p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evNothing) return;
  // Focused events pass through three phases: views with ofPreProcess, the current view, then
  // views with ofPostProcess. The first handler to clear the event ends the round, and phase_
  // tells the handlers which phase is running.
  if ((event.what & focusedEvents) != 0) {
    std::vector<TView*> views = views_;
    phase_ = phPreProcess;
    for (TView* p : views) {
      if ((p->options & ofPreProcess) != 0) HandleBy(p, event);
      if (event.what == evNothing) break;
    }
    phase_ = phFocused;
    if (event.what != evNothing) HandleBy(current_, event);
    phase_ = phPostProcess;
    if (event.what != evNothing) {
      for (TView* p : views) {
        if ((p->options & ofPostProcess) != 0) HandleBy(p, event);
        if (event.what == evNothing) break;
      }
    }
    phase_ = phFocused;
  } else if ((event.what & positionalEvents) != 0) {
    phase_ = phFocused;
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
      TView* p = *it;
      if (p->GetState(sfVisible) && p->MouseInView(event.mouse.where)) {
        HandleBy(p, event);
        // Only the frontmost view under the mouse is asked; if it ignores the event, those behind
        // it do not get it.
        break;
      }
    }
  } else if (event.what != evNothing) {
    phase_ = phFocused;
    std::vector<TView*> views = views_;
    // The remaining kinds, such as commands and broadcasts, go from view to view until one clears
    // the event.
    for (TView* p : views) {
      HandleBy(p, event);
      if (event.what == evNothing) break;
    }
  }
}

}  // namespace tui
