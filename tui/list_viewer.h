#pragma once

#include <string>

#include "tui/view.h"

namespace tui {

class TScrollBar;

/// A list of items in one or more columns, with one focused item. The
/// items come from GetText; range is their number.
///
/// Keys (focused): Up/Down, Left/Right (a column, with several columns),
/// PgUp/PgDn, Home/End (first and last shown), Ctrl-PgUp/Ctrl-PgDn (first
/// and last item), Space selects the focused item; Enter selects it as
/// well when the owner wants it (the cmListItemSelected broadcast was
/// answered), otherwise Enter goes on to the dialog's default button.
/// Mouse: a click focuses, a drag follows (scrolling on evMouseAuto past
/// the edges), a double click selects; the wheel moves three items.
///
/// With a vertical scroll bar the bar's value is the focused item; with a
/// horizontal one its value is the number of columns the texts are
/// shifted left. Clicking a linked bar selects the list.
///
/// Colours (dialog palette): 1 normal with the focus (26), 2 normal
/// without (26), 3 focused item (27), 4 selected item (28), 5 column
/// divider (29).
class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  // Accessors.
  int numCols() const { return numCols_; }
  int topItem() const { return topItem_; }
  int focused() const { return focused_; }
  int range() const { return range_; }
  TScrollBar* hScrollBar() const { return hScrollBar_; }
  TScrollBar* vScrollBar() const { return vScrollBar_; }

  // Mutators.
  /// Focuses the item, scrolling it into view (no clamping).
  virtual void FocusItem(int item);
  /// Focuses the item clamped to the list.
  void FocusItemNum(int item);
  void SetRange(int range);
  void ChangeBounds(const TRect& bounds) override;

  // Inquiries.
  const TPalette* GetPalette() const override;
  /// The text of an item, at most maxLen columns wanted.
  virtual std::string GetText(int item, int maxLen) const;
  /// Whether the item is drawn as selected (by default the focused one).
  virtual bool IsSelected(int item) const;

  // Methods.
  void Draw() override;
  /// Broadcasts cmListItemSelected to the owner with the list as info
  /// pointer; true when somebody answered it.
  virtual bool SelectItem(int item);

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 protected:
  int ColumnWidth() const { return size().x / std::max(numCols_, 1) + 1; }
  /// Moves the cursor onto the focused item (column 1 + extra).
  void PlaceCursor(int extra);

 private:
  void SetSteps();

  TScrollBar* hScrollBar_;
  TScrollBar* vScrollBar_;
  int numCols_;
  int topItem_ = 0;
  int focused_ = 0;
  int range_ = 0;
};

}  // namespace tui
