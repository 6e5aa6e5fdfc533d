#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tui/editor_keys.h"
#include "tui/editor_state.h"
#include "tui/line_colourer.h"
#include "tui/view.h"

namespace tui {

class TIndicator;
class TScrollBar;

/// The commands an editor enables and disables as it gains and loses the
/// focus and as its selection and the clipboard change.
TCommandSet editorCommands();

/// A text editing view in the tradition of the classic text-mode editor:
/// the keys of editor_keys.h, the mouse (click, drag, double click on a
/// word, the wheel), the clipboard, multi-level undo, find and replace. The
/// text, cursor and undo log live in an EditorState; the view maps events
/// to it and draws the visible rows only, from the top line it keeps.
///
/// Colours (window palette): 1 text (6), 2 selection (7), 3 to 12 the
/// colours a LineColourer gives (9 to 18), 13 the marked line (19).
class TEditor : public TView {
 public:
  TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
          TIndicator* indicator);
  ~TEditor() override;

  /// The editor whose text is the clipboard, or nullptr.
  static TEditor* clipboard;
  /// What the last find or replace looked for, and with what.
  static std::string findStr;
  static std::string replaceStr;
  /// efCaseSensitive, efWholeWordsOnly, efPromptOnReplace, efReplaceAll and
  /// efBackupFiles (on by default).
  static std::uint16_t editorFlags;

  // Accessors.
  EditorState& state() { return state_; }
  const EditorState& state() const { return state_; }
  /// Top line and left column shown.
  TPoint delta() const { return delta_; }
  bool isClipboard() const { return clipboard == this; }
  bool modified() const { return state_.modified(); }
  /// Whether undo may be used (the clipboard's is switched off).
  bool canUndo = true;
  /// False when the text could not be made (memory ran out).
  bool isValid = true;
  /// The marked line (the line of the last error), or noLine.
  std::size_t markedLine() const { return markedLine_; }
  static constexpr std::size_t noLine = static_cast<std::size_t>(-1);
  LineColourer* lineColourer() const { return colourer_.get(); }

  // Mutators.
  /// Replaces the text; false, with the report edOutOfMemory, when it does
  /// not fit.
  bool SetText(std::string_view text);
  /// Selects from anchor to cursor (both put on character boundaries) and
  /// shows the cursor.
  void SetSelect(std::size_t anchor, std::size_t cursor);
  /// Shows the scroll bars and the indicator while the editor is active and
  /// focused, hides them otherwise.
  void SetState(std::uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  /// Colours the drawn rows with the colourer from now on (nullptr: the
  /// text colour only).
  void SetLineColourer(std::unique_ptr<LineColourer> colourer);
  /// Marks the line across the whole row until its text changes (lines
  /// inserted or removed before it move the mark with it), the text is
  /// replaced, or ClearMarkedLine. A line past the text marks nothing.
  void MarkLine(std::size_t line);
  void ClearMarkedLine();

  // Inquiries.
  const TPalette* GetPalette() const override;
  bool Valid(std::uint16_t command) override;

  // Methods.
  void Draw() override;
  /// Copies the selection to the clipboard; false when there is nothing
  /// to copy or no clipboard.
  bool ClipCopy();
  /// Copies the selection to the clipboard and removes it.
  bool ClipCut();
  /// Inserts the clipboard's text at the cursor.
  bool ClipPaste();
  /// Asks for a text to find (edFind) and finds it.
  void Find();
  /// Asks for a text to find and its replacement (edReplace) and replaces.
  void Replace();
  /// The last find or replace again, from the cursor.
  void DoSearchReplace();
  /// Scrolls so that the line is shown (in the middle when it was far).
  void ScrollToLine(std::size_t line);
  /// Puts the cursor at the start of the line and shows it.
  void GoToLine(std::size_t line);
  /// Enables and disables the editor's commands after its state.
  virtual void UpdateCommands();

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 protected:
  /// The colour index of each column of a visible row: 1 for text, 2 for
  /// the selection. Derived editors colour more (syntax), then call this
  /// to keep the selection on top. `text` is the line without its end,
  /// `firstColumn` the first column shown.
  virtual void LineColours(std::size_t line, std::string_view text, int firstColumn,
                           std::vector<std::uint8_t>& colours);
  /// Called after every change of the text, with the first changed line.
  virtual void TextChanged(std::size_t firstLine);
  /// Called after the cursor or the text changed: keeps the cursor in view,
  /// updates the scroll bars and the indicator, and redraws.
  void Update(bool textChanged);

 private:
  void HandleKey(TEvent& event);
  void HandleMouse(TEvent& event);
  /// Carries out an editor command; false when it is not one.
  bool RunCommand(std::uint16_t command, bool select);
  /// Scrolls so that the cursor, at this line and column, is in view.
  void TrackCursor(int line, int column);
  void SetDelta(TPoint delta);
  bool Changed(bool ok);
  /// The position of a point of the view (local coordinates).
  std::size_t PositionAt(TPoint local) const;
  /// Colours the row of a line before the selection goes over it: the
  /// marked line's colour, or the colourer's colours of the shown columns.
  void BaseColours(std::size_t line, std::string_view text, std::vector<std::uint8_t>& colours);
  /// After a change of the text: the marked line follows the lines inserted
  /// or removed before it and goes away when its own text changed.
  void TrackMarkedLine(std::size_t firstChanged);
  /// The farthest column the cursor has reached, for the horizontal scroll
  /// bar (it only grows; finding the longest line would walk the text).
  int maxWidthSeen_ = 0;

  EditorState state_;
  EditorKeyMap keys_;
  TScrollBar* hScrollBar_;
  TScrollBar* vScrollBar_;
  TIndicator* indicator_;
  TPoint delta_;
  /// Ctrl-K B was given: movements extend the selection until Ctrl-K H or
  /// something is done with the block.
  bool selecting_ = false;
  std::size_t changedFrom_ = 0;
  std::string scratch_;
  std::unique_ptr<LineColourer> colourer_;
  std::vector<std::uint8_t> byteColours_;
  std::size_t markedLine_ = noLine;
  std::string markedText_;           ///< the marked line's text when it was marked
  std::size_t markedLineCount_ = 0;  ///< the text's line count after the last change
};

}  // namespace tui
