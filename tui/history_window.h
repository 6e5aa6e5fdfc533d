#pragma once

#include <string>

#include "tui/history_store.h"
#include "tui/list_viewer.h"
#include "tui/window.h"

namespace tui {

/// The list of a history window: the entries of one history id, newest
/// first, the one before the newest focused. Enter or a double click ends
/// the window with cmOK, Esc with cmCancel.
///
/// Colours (history window palette): 1 and 2 normal (6), 3 focused (7),
/// 4 selected and 5 divider (6).
class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 const HistoryStore& store, std::uint16_t historyId);

  // Inquiries.
  const TPalette* GetPalette() const override;
  std::string GetText(int item, int maxLen) const override;
  /// Width of the longest entry.
  int HistoryWidth() const;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  const HistoryStore& store_;
  std::uint16_t historyId_;
};

/// The window a history button opens below its input line: a frame with a
/// close box, the list and its two scroll bars. A click outside it
/// cancels it.
///
/// Colours (through the dialog palette): frame 19, icons 21, scroll bars
/// 24 and 25, list 19 and its focused entry 20.
class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, const HistoryStore& store, std::uint16_t historyId);

  // Accessors.
  THistoryViewer* viewer() const { return viewer_; }

  // Inquiries.
  const TPalette* GetPalette() const override;
  /// The focused entry.
  std::string GetSelection() const;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  THistoryViewer* viewer_ = nullptr;
};

}  // namespace tui
