#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/view.h"

namespace tui {

/// A group of items, each with a marked hot letter, laid out in columns
/// of size.y rows (a column is as wide as its longest item plus six).
/// One item is the current one (sel). Keys: Up/Down move through the
/// items, Left/Right by a column, Space presses the current one, the hot
/// letter (with Alt from anywhere in the dialog, plain while the cluster
/// has the focus or the focused view leaves it) moves to an item and
/// presses it. A click presses the item it is released on. Items can be
/// disabled one by one (enableMask). Data: one std::uint32_t field.
///
/// Colours (dialog palette): 1 normal (16), 2 current item while focused
/// (17), 3 and 4 the hot letter in those looks (18), 5 disabled item (31).
class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> strings);

  // Accessors.
  std::uint32_t value() const { return value_; }
  int sel() const { return sel_; }
  const std::vector<std::string>& strings() const { return strings_; }
  std::uint32_t enableMask() const { return enableMask_; }

  // Mutators.
  void SetValue(std::uint32_t value);
  /// Enables or disables the items whose bits are in mask.
  void SetButtonState(std::uint32_t mask, bool enable);

  // Inquiries.
  const TPalette* GetPalette() const override;
  bool ButtonState(int item) const;
  /// Whether the item shows its mark.
  virtual bool Mark(int item) const = 0;
  /// The item under a point of the cluster, or -1.
  int FindSel(TPoint local) const;
  std::size_t DataSize() override;
  void GetData(DataRecord& record, std::size_t at) override;
  void SetData(const DataRecord& record, std::size_t at) override;
  using TView::GetData;
  using TView::SetData;

  // Methods.
  /// What pressing the item does to the value.
  virtual void Press(int item) = 0;
  /// Called when the current item moves to item by the keyboard.
  virtual void MovedTo(int item);

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 protected:
  /// Draws each item as icon (five columns) with marker at its third
  /// column when marked, then the item's text.
  void DrawBox(std::string_view icon, char32_t marker);
  int Column(int item) const;
  int Row(int item) const;
  void MoveSel(int item);
  void PlaceCursor();

  std::uint32_t value_ = 0;
  int sel_ = 0;

 private:
  int Count() const { return static_cast<int>(strings_.size()); }

  std::vector<std::string> strings_;
  std::uint32_t enableMask_ = 0xFFFFFFFFu;
};

}  // namespace tui
