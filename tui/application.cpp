#include "tui/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "tui/desktop.h"
#include "tui/menu_bar.h"
#include "tui/status_line.h"

namespace tui {

namespace {

// How long the loop waits for input before calling Idle.
constexpr int idleWaitMs = 100;
// During a long operation the screen is brought up to date at most this often.
constexpr auto redrawInterval = std::chrono::milliseconds(30);
// A held mouse button repeats as evMouseAuto first after this delay, then
// at this interval (the classic eight and one ticks of the PC's 18.2 Hz clock).
constexpr auto mouseRepeatDelay = std::chrono::milliseconds(440);
constexpr auto mouseRepeatInterval = std::chrono::milliseconds(55);

}  // namespace

TProgram* TProgram::application = nullptr;

TProgram::TProgram(Terminal& terminal)
    : TGroup(TRect(TPoint{0, 0}, terminal.size())),
      terminal_(terminal),
      screen_(terminal.size().x, terminal.size().y) {
  application = this;
  options = 0;
  TCommandSet commands;
  commands.EnableAll();
  for (std::uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) commands.Disable(c);
  SetCommands(commands);
  commandSetChanged = false;
  SetState(sfSelected | sfFocused, true);
  // The first frame is drawn when the loop first waits, not piece by piece.
  lastRedraw_ = clock_();
}

TProgram::~TProgram() {
  closing_ = true;
  DeleteDeferred();
  while (!subviews().empty()) {
    TView* p = subviews().back();
    Remove(p);
    delete p;
  }
  DeleteDeferred();
  if (application == this) application = nullptr;
}

void TProgram::Init() {
  TRect r = GetExtent();
  statusLine_ = InitStatusLine(r);
  if (statusLine_ != nullptr) Insert(statusLine_);
  menuBar_ = InitMenuBar(r);
  if (menuBar_ != nullptr) Insert(menuBar_);
  deskTop_ = InitDeskTop(r);
  if (deskTop_ != nullptr) Insert(deskTop_);
}

void TProgram::SetClock(Clock clock) {
  clock_ = std::move(clock);
  lastRedraw_ = clock_();
}

TStatusLine* TProgram::InitStatusLine(TRect /*r*/) { return nullptr; }

TMenuBar* TProgram::InitMenuBar(TRect /*r*/) { return nullptr; }

TDesktop* TProgram::InitDeskTop(TRect r) {
  r.a.y += 1;
  r.b.y -= 1;
  return new TDesktop(r);
}

const TPalette* TProgram::GetPalette() const { return &applicationPalette(); }

void TProgram::Run() {
  inputExhausted_ = false;
  // Modal for the time of the loop, also when a handler throws.
  struct ModalScope {
    TProgram& program;
    explicit ModalScope(TProgram& p) : program(p) { program.SetState(sfModal, true); }
    ~ModalScope() { program.SetState(sfModal, false); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
  } modal(*this);
  Execute();
}

void TProgram::GetEvent(TEvent& event) {
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
  } else {
    if (!Dispatching()) DeleteDeferred();
    // Asked first: reading ahead is also how the backend learns of a resize.
    bool waiting = terminal_.inputPending();
    if (terminal_.size() != size()) ResizeScreen(terminal_.size());
    if (commandSetChanged) {
      commandSetChanged = false;
      message(this, evBroadcast, cmCommandSetChanged, nullptr);
      dirty_ = true;
    }
    // Input that is already waiting (typed ahead, pasted) is handled first:
    // one frame for all of it, not one per key.
    if (dirty_ && !waiting) Redraw();
    ReadInput(event);
  }
  // The status line sees keys and its own clicks first, in every loop.
  if (statusLine_ != nullptr &&
      (event.what == evKeyDown ||
       (event.what == evMouseDown && statusLine_->MouseInView(event.mouse.where)))) {
    statusLine_->HandleEvent(event);
  }
}

void TProgram::ReadInput(TEvent& event) {
  int waitMs = idleWaitMs;
  if (mouseHeld_) {
    // Wake up in time for the next auto-repeat.
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(nextMouseAuto_ - clock_()).count();
    waitMs = static_cast<int>(std::clamp<long long>(left, 0, idleWaitMs));
  }
  if (terminal_.readEvent(event, waitMs)) {
    switch (event.what) {
      case evMouseDown:
        mouseHeld_ = true;
        mouseButtons_ = event.mouse.buttons;
        mouseWhere_ = event.mouse.where;
        nextMouseAuto_ = clock_() + mouseRepeatDelay;
        break;
      case evMouseUp:
        mouseHeld_ = false;
        break;
      case evMouseMove:
        mouseWhere_ = event.mouse.where;
        break;
      default:
        break;
    }
    return;
  }
  event = TEvent{};
  if (terminal_.exhausted()) {
    mouseHeld_ = false;
    if (!inputExhausted_) {
      inputExhausted_ = true;
      InputEnded();
    }
    return;
  }
  auto now = clock_();
  if (mouseHeld_ && now >= nextMouseAuto_) {
    // The button is still down: the views that track it see it again.
    event.what = evMouseAuto;
    event.mouse.where = mouseWhere_;
    event.mouse.buttons = mouseButtons_;
    nextMouseAuto_ = now + mouseRepeatInterval;
    return;
  }
  Idle();
}

void TProgram::PutEvent(const TEvent& event) { pending_.push_back(event); }

void TProgram::RequestRedraw() { dirty_ = true; }

void TProgram::PaintIfDue() {
  if (dirty_ && !closing_ && clock_() - lastRedraw_ >= redrawInterval) Redraw();
}

void TProgram::Redraw() {
  if (closing_) return;
  dirty_ = false;
  lastRedraw_ = clock_();
  for (int y = 0; y < screen_.height(); ++y) {
    for (int x = 0; x < screen_.width(); ++x) screen_.at(x, y) = Cell{};
  }
  Paint(screen_, TRect(0, 0, screen_.width(), screen_.height()));
  // The cursor is that of the focused view at the end of the current chain.
  TView* v = this;
  while (auto* group = dynamic_cast<TGroup*>(v)) {
    if (group->current() == nullptr) break;
    v = group->current();
  }
  TPoint where = v->MakeGlobal(v->cursor());
  bool visible =
      v != this && v->GetState(sfCursorVis) && v->GetState(sfFocused) && CursorShows(v, where);
  screen_.setCursor(where, visible);
  terminal_.show(screen_);
}

bool TProgram::CursorShows(const TView* v, TPoint where) const {
  // Every owner clips it, and a visible view in front of the view or of one
  // of its owners covers it.
  for (const TView* p = v; p != nullptr; p = p->owner()) {
    if (!p->GetGlobalBounds().Contains(where)) return false;
    const TGroup* o = p->owner();
    if (o == nullptr) break;
    const std::vector<TView*>& views = o->subviews();
    auto at = std::find(views.begin(), views.end(), p);
    for (auto front = at == views.end() ? at : at + 1; front != views.end(); ++front) {
      if ((*front)->GetState(sfVisible) && (*front)->GetGlobalBounds().Contains(where))
        return false;
    }
  }
  return true;
}

void TProgram::DeferDelete(TView* view) {
  if (view == nullptr) return;
  if (closing_) {
    delete view;
    return;
  }
  deferred_.emplace_back(view);
}

void TProgram::DeleteDeferred() {
  // One at a time: a destructor may defer the deletion of more views.
  while (!deferred_.empty()) {
    std::unique_ptr<TView> view = std::move(deferred_.back());
    deferred_.pop_back();
  }
}

void TProgram::ResizeScreen(TPoint newSize) {
  screen_.resize(newSize.x, newSize.y);
  ChangeBounds(TRect(TPoint{0, 0}, newSize));
  dirty_ = true;
}

TView* TProgram::ValidView(TView* p) {
  if (p == nullptr) {
    OutOfMemory();
    return nullptr;
  }
  if (!p->Valid(cmValid)) {
    destroy(p);
    return nullptr;
  }
  return p;
}

void TProgram::OutOfMemory() {}

void TProgram::Idle() {}

void TProgram::InputEnded() {}

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    char32_t c = altChar(event.keyDown.keyCode);
    if (c >= U'1' && c <= U'9' && deskTop_ != nullptr) {
      // Alt-1 to Alt-9 select the window with that number; when there is
      // none, the key goes on to the focused view.
      TEvent select = makeMessageEvent(evBroadcast, cmSelectWindowNum);
      select.message.infoLong = static_cast<long>(c - U'0');
      deskTop_->HandleEvent(select);
      if (select.what == evNothing) {
        ClearEvent(event);
        return;
      }
    }
  }
  TGroup::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

// ---------------------------------------------------------------------------

TApplication::TApplication(Terminal& terminal) : TProgram(terminal) {}

void TApplication::Tile() {
  if (deskTop() != nullptr) deskTop()->Tile(deskTop()->GetExtent());
}

void TApplication::Cascade() {
  if (deskTop() != nullptr) deskTop()->Cascade(deskTop()->GetExtent());
}

void TApplication::HandleEvent(TEvent& event) {
  TProgram::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile:
      Tile();
      ClearEvent(event);
      break;
    case cmCascade:
      Cascade();
      ClearEvent(event);
      break;
    default:
      break;
  }
}

}  // namespace tui
