#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/editor_keys.h"
#include "tui/editor_state.h"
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
/// Colours (window palette): 1 text (6), 2 selection (7).
class TEditor : public TView {
 public:
  TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator);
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

  // Mutators.
  /// Replaces the text; false, with the report edOutOfMemory, when it does
  /// not fit.
  bool SetText(std::string_view text);
  void SetState(std::uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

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
  bool Execute(std::uint16_t command, bool select);
  void TrackCursor();
  void SetDelta(TPoint delta);
  bool Changed(bool ok);
  /// The position of a point of the view (local coordinates).
  std::size_t PositionAt(TPoint local) const;
  /// The longest line seen so far, for the horizontal scroll bar (grows
  /// as lines are drawn; never walks the whole text).
  int maxWidthSeen_ = 0;

  EditorState state_;
  EditorKeyMap keys_;
  TScrollBar* hScrollBar_;
  TScrollBar* vScrollBar_;
  TIndicator* indicator_;
  TPoint delta_;
  /// Ctrl-K B was given: movements extend the selection until Ctrl-K H.
  bool selecting_ = false;
  std::size_t changedFrom_ = 0;
  std::string scratch_;
};

}  // namespace tui
