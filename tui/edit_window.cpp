/*
 * Assembles a window around a TFileEditor and keeps its title and closing in step with the editor.
 * The scroll bars and the indicator are created first because the editor's constructor takes them;
 * they start hidden, and the editor shows them when it becomes active and focused.
 */
#include "tui/edit_window.h"

#include "tui/commands.h"
#include "tui/editor_keys.h"
#include "tui/file_editor.h"
#include "tui/frame.h"
#include "tui/indicator.h"
#include "tui/scroll_bar.h"
#include "tui/text.h"

namespace tui {

TEditWindow::TEditWindow(const TRect& bounds, const std::string& fileName, short number)
    : TWindow(bounds, std::string_view(), number) {
  options = static_cast<std::uint16_t>(options | ofTileable);
  const TPoint s = size();
  auto* hScrollBar = new TScrollBar(TRect(18, s.y - 1, s.x - 2, s.y));
  hScrollBar->Hide();
  Insert(hScrollBar);
  auto* vScrollBar = new TScrollBar(TRect(s.x - 1, 1, s.x, s.y - 1));
  vScrollBar->Hide();
  Insert(vScrollBar);
  auto* indicator = new TIndicator(TRect(2, s.y - 1, 16, s.y));
  indicator->Hide();
  Insert(indicator);
  TRect r = GetExtent();
  // Leaves a border of one cell for the frame, where the bars and the indicator lie.
  r.Grow(-1, -1);
  editor_ = new TFileEditor(r, hScrollBar, vScrollBar, indicator, fileName);
  Insert(editor_);
}

std::string TEditWindow::GetTitle(int maxSize) const {
  std::string title;
  if (editor_ != nullptr && editor_->isClipboard()) {
    title = "Clipboard";
  } else if (editor_ == nullptr || editor_->fileName().empty()) {
    title = "Untitled";
  } else {
    title = editor_->fileName();
  }
  if (maxSize <= 0) return std::string();
  // The limit is in columns while substr counts bytes, hence the conversion.
  return title.substr(0, prefixForWidth(title, maxSize));
}

void TEditWindow::SizeLimits(TPoint& min, TPoint& max) {
  // In a window built 23 columns wide the horizontal bar runs from column 18 up to 21, three
  // cells.
  TWindow::SizeLimits(min, max);
  // Room for the indicator and a piece of the horizontal scroll bar.
  min = {23, minWinSize.y};
}

void TEditWindow::Close() {
  if (editor_ != nullptr && editor_->isClipboard()) {
    // Hiding keeps the clipboard's editor and its text alive for later pastes.
    Hide();
    return;
  }
  TWindow::Close();
}

void TEditWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmUpdateTitle) {
    if (frame() != nullptr) frame()->DrawView();
    ClearEvent(event);
  }
}

}  // namespace tui
