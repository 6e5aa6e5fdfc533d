#include "tui/application.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "tui/desktop.h"
#include "tui/menu_bar.h"
#include "tui/status_line.h"

namespace tui {

namespace {

// How long the loop waits for input before calling Idle.
constexpr int idleWaitMs = 100;
// During a long operation the screen is brought up to date at most this often.
constexpr auto redrawInterval = std::chrono::milliseconds(30);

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
  lastRedraw_ = std::chrono::steady_clock::now();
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
  SetState(sfModal, true);
  Execute();
  SetState(sfModal, false);
}

void TProgram::GetEvent(TEvent& event) {
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
  } else {
    if (!Dispatching()) DeleteDeferred();
    if (terminal_.size() != size()) ResizeScreen(terminal_.size());
    if (commandSetChanged) {
      commandSetChanged = false;
      message(this, evBroadcast, cmCommandSetChanged, nullptr);
      dirty_ = true;
    }
    if (dirty_) Redraw();
    if (!terminal_.readEvent(event, idleWaitMs)) {
      event = TEvent{};
      if (terminal_.exhausted()) {
        inputExhausted_ = true;
      } else {
        Idle();
      }
    }
  }
  // The status line sees keys and its own clicks first, in every loop.
  if (statusLine_ != nullptr &&
      (event.what == evKeyDown || (event.what == evMouseDown && statusLine_->MouseInView(event.mouse.where)))) {
    statusLine_->HandleEvent(event);
  }
}

void TProgram::PutEvent(const TEvent& event) { pending_.push_back(event); }

void TProgram::RequestRedraw() {
  dirty_ = true;
  if (closing_) return;
  auto now = std::chrono::steady_clock::now();
  if (now - lastRedraw_ >= redrawInterval) Redraw();
}

void TProgram::PaintIfDue() {
  if (!dirty_ || closing_) return;
  if (std::chrono::steady_clock::now() - lastRedraw_ >= redrawInterval) Redraw();
}

void TProgram::Redraw() {
  if (closing_) return;
  dirty_ = false;
  lastRedraw_ = std::chrono::steady_clock::now();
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
  bool visible = v != this && v->GetState(sfCursorVis) && v->GetState(sfFocused) &&
                 v->GetGlobalBounds().Contains(where);
  screen_.setCursor(where, visible);
  terminal_.show(screen_);
}

void TProgram::DeferDelete(TView* view) {
  if (view == nullptr) return;
  if (closing_) {
    delete view;
    return;
  }
  deferred_.push_back(view);
}

void TProgram::DeleteDeferred() {
  while (!deferred_.empty()) {
    TView* view = deferred_.back();
    deferred_.pop_back();
    delete view;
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

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    char32_t c = altChar(event.keyDown.keyCode);
    if (c >= U'1' && c <= U'9' && deskTop_ != nullptr) {
      // Alt-1 to Alt-9 select the window with that number.
      TEvent select = makeMessageEvent(evBroadcast, cmSelectWindowNum);
      select.message.infoLong = static_cast<long>(c - U'0');
      deskTop_->HandleEvent(select);
      ClearEvent(event);
      return;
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
