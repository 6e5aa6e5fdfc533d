/*
 * Opens a modal list of earlier texts on a click or Down and copies the chosen one back into the
 * linked line. HandleEvent decides between opening and merely recording. Open records the current
 * text first, so that it heads the list, then runs the window through the owner's ExecView and
 * reads the selection before destroying it.
 */
#include "tui/history.h"

#include "tui/group.h"
#include "tui/history_window.h"
#include "tui/input_line.h"

namespace tui {

namespace {

const TPalette historyPalette = makePalette({22, 23});

// Rows of the list window below the line (our choice: six entries shown).
constexpr int windowRows = 7;

}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* link, std::uint16_t historyId,
                   HistoryStore& store)
    : TView(bounds), link_(link), historyId_(historyId), store_(store) {
  // Keys come here after the current view, so Down arrives once the focused line has left it
  // unhandled.
  options = static_cast<std::uint16_t>(options | ofPostProcess);
  eventMask = static_cast<std::uint16_t>(eventMask | evBroadcast);
}

const TPalette* THistory::GetPalette() const { return &historyPalette; }

void THistory::Draw() {
  TDrawBuffer b(size().x);
  b.MoveChar(0, U' ', MapColor(2), size().x);
  b.MoveCStr(0, "▐~↓~▌", MapColor(2), MapColor(1));
  WriteLine(0, 0, size().x, 1, b);
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  auto* window = new THistoryWindow(bounds, store_, historyId_);
  window->helpCtx = link_->helpCtx;
  return window;
}

void THistory::RecordHistory(std::string_view text) { store_.add(historyId_, text); }

void THistory::Open() {
  if (owner() == nullptr) return;
  link_->Select();
  // If the line could not be selected, nothing is recorded or opened.
  if (!link_->GetState(sfSelected)) return;
  RecordHistory(link_->data());
  // From the line's row (the frame one row above) downwards, a column
  // wider on each side, inside the owner and above its bottom border.
  TRect r = link_->GetBounds();
  r.a.x -= 1;
  r.b.x += 1;
  r.a.y -= 1;
  r.b.y += windowRows;
  r.Intersect(owner()->GetExtent());
  // A line on row 5 gives a window on rows 4 to 11, six of them inside the frame; in an owner 10
  // rows high it ends at row 8.
  r.b.y -= 1;
  THistoryWindow* window = InitHistoryWindow(r);
  if (window == nullptr) return;
  std::uint16_t result = owner()->ExecView(window);
  if (result == cmOK) {
    link_->SetText(window->GetSelection());
    link_->SelectAll(true);
  }
  destroy(window);
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (link_ == nullptr) return;
  bool downKey =
      event.what == evKeyDown && event.keyDown.keyCode == kbDown && link_->GetState(sfFocused);
  if (event.what == evMouseDown || downKey) {
    ClearEvent(event);
    Open();
  } else if (event.what == evBroadcast) {
    // Broadcasts reach every button, so a lost focus counts only for the button's own line.
    if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link_) ||
        event.message.command == cmRecordHistory) {
      RecordHistory(link_->data());
    }
  }
}

}  // namespace tui
