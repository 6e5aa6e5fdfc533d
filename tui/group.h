#pragma once

#include <vector>

#include "tui/view.h"

namespace tui {

/// Which subviews are being offered a focused event.
enum Phase : std::uint8_t { phFocused, phPreProcess, phPostProcess };

/// A view made of subviews, kept from back to front. Routes events: mouse
/// events to the front-most subview under the mouse; keys and commands to
/// the ofPreProcess subviews, then the current one, then the ofPostProcess
/// ones; broadcasts to every subview.
class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Accessors.
  TView* current() const { return current_; }
  /// The subviews from back (first) to front (last).
  const std::vector<TView*>& subviews() const { return views_; }
  /// The front-most subview, or nullptr.
  TView* first() const { return views_.empty() ? nullptr : views_.back(); }
  Phase phase() const { return phase_; }
  std::uint16_t endState() const { return endState_; }
  bool Contains(const TView* view) const;
  /// True while some modal loop is handling an event (views removed then
  /// are deleted only once every handler has returned).
  static bool Dispatching() { return dispatchDepth_ > 0; }

  // Mutators.
  /// Adds p in front of all subviews and takes ownership. A visible,
  /// selectable p becomes current if it selects to the top or if there is
  /// no current view yet.
  void Insert(TView* p);
  /// Adds p directly in front of target (nullptr: at the back). A view with
  /// ofCenterX or ofCenterY is first moved to the middle of this group
  /// across or down.
  void InsertBefore(TView* p, TView* target);
  /// Unlinks p without deleting it.
  void Remove(TView* p);
  void SetCurrent(TView* p);
  /// Makes the front-most visible selectable subview current.
  void ResetCurrent();
  /// Selects the next (or previous) visible selectable subview in
  /// insertion order.
  void SelectNext(bool forwards);
  void SetState(std::uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

  // Inquiries.
  bool Valid(std::uint16_t command) override;
  std::size_t DataSize() override;
  void GetData(DataRecord& record, std::size_t at) override;
  void SetData(const DataRecord& record, std::size_t at) override;
  using TView::GetData;
  using TView::SetData;

  // Methods.
  /// Runs p modally inside this group (inserting it for the time of the
  /// loop if it has no owner) and returns the command that ended it. The
  /// current view and the command set are restored afterwards.
  std::uint16_t ExecView(TView* p);
  std::uint16_t Execute() override;
  void EndModal(std::uint16_t command) override;
  void Draw() override;
  /// Called with an event nobody handled.
  virtual void EventError(TEvent& event);

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  friend class TView;

  void HandleBy(TView* p, TEvent& event);
  void MoveInZ(TView* p, TView* target);

  std::vector<TView*> views_;
  TView* current_ = nullptr;
  Phase phase_ = phFocused;
  std::uint16_t endState_ = 0;
  static int dispatchDepth_;
};

}  // namespace tui
