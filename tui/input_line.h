#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tui/view.h"

namespace tui {

/// A one-line text field. It holds at most maxLen characters (code points
/// of its UTF-8 text); a longer text given to it is cut.
///
/// Columns: 0 shows "◄" while text is hidden on the left, the text runs
/// from column 1, the last column shows "►" while text is hidden on the
/// right. The view scrolls to keep the cursor visible.
///
/// Keys (while focused): Left/Right, Ctrl-Left/Ctrl-Right (by word),
/// Home/End, with Shift they extend the selection; Backspace and Del remove
/// the selection or one character; Ctrl-Y empties the line; Ins switches
/// between insert and overwrite; Shift-Del cuts, Ctrl-Ins copies and
/// Shift-Ins pastes through the framework clipboard (tui/clipboard.h); a
/// typed character replaces the selection. Enter, Esc, Tab, Up and Down
/// are left to others (the dialog, a history list).
///
/// Mouse: a click places the cursor, a drag selects (scrolling at the
/// edges on evMouseAuto), a double click selects everything, holding the
/// button on an arrow scrolls.
///
/// Selecting the line selects all its text, as does loading it with
/// SetData. Data: one std::string field.
///
/// Colours (dialog palette): 1 passive (19), 2 focused (19), 3 selected
/// text (20), 4 arrows (21).
class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, std::size_t maxLen);

  // Accessors.
  /// The text, UTF-8.
  std::string data() const;
  std::size_t maxLen() const { return maxLen_; }
  /// Cursor, first shown character and selection, in characters.
  std::size_t curPos() const { return curPos_; }
  std::size_t firstPos() const { return firstPos_; }
  std::size_t selStart() const { return selStart_; }
  std::size_t selEnd() const { return selEnd_; }
  /// True in overwrite mode (after Ins).
  bool overwrite() const { return GetState(sfCursorIns); }

  // Mutators.
  /// Replaces the text (cut to maxLen) and puts the cursor at its end,
  /// without selection.
  void SetText(std::string_view text);
  /// Selects the whole text (cursor at the end), or nothing (cursor at 0).
  void SelectAll(bool enable);
  void SetState(std::uint16_t aState, bool enable) override;

  // Inquiries.
  const TPalette* GetPalette() const override;
  std::size_t DataSize() override;
  void GetData(DataRecord& record, std::size_t at) override;
  void SetData(const DataRecord& record, std::size_t at) override;
  using TView::GetData;
  using TView::SetData;

  // Methods.
  void Draw() override;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  int TextColumns() const { return size().x - 2; }
  bool CanScroll(int delta) const;
  std::size_t MousePos(const TEvent& event) const;
  int MouseDelta(const TEvent& event) const;
  void AdjustFirst();
  void MoveCursor(std::size_t to, bool extend);
  bool HandleKey(const TEvent& event);
  void DeleteSelection();
  void InsertText(std::u32string_view text);
  std::size_t WordLeft() const;
  std::size_t WordRight() const;

  std::u32string text_;
  std::size_t maxLen_;
  std::size_t curPos_ = 0;
  std::size_t firstPos_ = 0;
  std::size_t selStart_ = 0;
  std::size_t selEnd_ = 0;
  // The end of the selection that stays put while Shift or the mouse
  // extend it.
  std::size_t anchor_ = 0;
};

}  // namespace tui
