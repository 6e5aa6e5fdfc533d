/*
 * Shows the stored entries of one id in a framed list and reports the outcome as the modal result.
 * The window makes the scroll bars first, because the viewer takes them in its constructor, and
 * the viewer fetches each text from the store when asked. Keys and double clicks end the loop from
 * the viewer, a click outside from the window; GetSelection then gives the focused entry.
 */
#include "tui/history_window.h"

#include <algorithm>

#include "tui/scroll_bar.h"
#include "tui/text.h"

namespace tui {

namespace {

const TPalette historyViewerPalette = makePalette({6, 6, 7, 6, 6});
const TPalette historyWindowPalette = makePalette({19, 19, 21, 24, 25, 19, 20});

}  // namespace

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               const HistoryStore& store, std::uint16_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), store_(store), historyId_(historyId) {
  // Must come first, as range() bounds both the focus below and the loop in HistoryWidth.
  SetRange(static_cast<int>(store_.count(historyId_)));
  // The newest entry is what the line holds already.
  if (range() > 1) FocusItem(1);
  // A longest entry of 30 columns in a list 20 wide gives 0 to 13; short entries give 0 to 0.
  if (hScrollBar != nullptr) hScrollBar->SetRange(0, std::max(HistoryWidth() - size().x + 3, 0));
}

const TPalette* THistoryViewer::GetPalette() const { return &historyViewerPalette; }

std::string THistoryViewer::GetText(int item, int /*maxLen*/) const {
  // A negative item would become a huge index in the cast; one past the end gets an empty string
  // from the store.
  return item < 0 ? std::string() : store_.entry(historyId_, static_cast<std::size_t>(item));
}

int THistoryViewer::HistoryWidth() const {
  int width = 0;
  for (int i = 0; i < range(); ++i) width = std::max(width, textWidth(GetText(i, 0)));
  return width;
}

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.what == evMouseDown && event.mouse.doubleClick) ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
    EndModal(cmOK);
    ClearEvent(event);
  } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
             (event.what == evCommand && event.message.command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

THistoryWindow::THistoryWindow(const TRect& bounds, const HistoryStore& store,
                               std::uint16_t historyId)
    : TWindow(bounds, "", wnNoNumber) {
  // Assigned rather than or-ed, so the close box is the only flag left.
  flags = wfClose;
  TScrollBar* h = insertStandardScrollBar(*this, false, true);
  TScrollBar* v = insertStandardScrollBar(*this, true, true);
  TRect r = GetExtent();
  r.Grow(-1, -1);
  viewer_ = new THistoryViewer(r, h, v, store, historyId);
  Insert(viewer_);
}

const TPalette* THistoryWindow::GetPalette() const { return &historyWindowPalette; }

std::string THistoryWindow::GetSelection() const {
  return viewer_->GetText(viewer_->focused(), 255);
}

void THistoryWindow::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && !MouseInView(event.mouse.where)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

}  // namespace tui
