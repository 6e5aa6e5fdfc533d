#pragma once

#include <cstdint>
#include <string_view>

#include "tui/history_store.h"
#include "tui/view.h"

namespace tui {

class TInputLine;
class THistoryWindow;

/// The "▐↓▌" button beside an input line (three columns wide). A click on
/// it, or Down while the line has the focus, records the line's text and
/// opens a list of the earlier entries of its history id below the line;
/// choosing one (Enter, double click) puts it in the line, selected.
///
/// The line's text is recorded when the line loses the focus
/// (cmReleasedFocus) and when a button other than Cancel closes the dialog
/// (cmRecordHistory), so a cancelled dialog adds nothing.
///
/// Colours (dialog palette): 1 arrow (22), 2 sides (23).
class THistory : public TView {
 public:
  /// The store must outlive the button (the program's by default).
  THistory(const TRect& bounds, TInputLine* link, std::uint16_t historyId,
           HistoryStore& store = historyStore());

  // Accessors.
  TInputLine* link() const { return link_; }
  std::uint16_t historyId() const { return historyId_; }

  // Inquiries.
  const TPalette* GetPalette() const override;

  // Methods.
  void Draw() override;
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
  virtual void RecordHistory(std::string_view text);

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  void Open();

  TInputLine* link_;
  std::uint16_t historyId_;
  HistoryStore& store_;
};

}  // namespace tui
