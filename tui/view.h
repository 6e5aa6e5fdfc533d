#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tui/commands.h"
#include "tui/data_record.h"
#include "tui/draw_buffer.h"
#include "tui/event.h"
#include "tui/geometry.h"
#include "tui/palette.h"
#include "tui/screen.h"

namespace tui {

class TGroup;

/// State flags of a view.
enum StateFlag : std::uint16_t {
  sfVisible = 0x001,
  sfCursorVis = 0x002,
  sfCursorIns = 0x004,
  sfShadow = 0x008,
  sfActive = 0x010,
  sfSelected = 0x020,
  sfFocused = 0x040,
  sfDragging = 0x080,
  sfDisabled = 0x100,
  sfModal = 0x200,
  sfDefault = 0x400,
};

/// Option flags of a view.
enum OptionFlag : std::uint16_t {
  ofSelectable = 0x001,  ///< can take the focus
  ofTopSelect = 0x002,   ///< comes to the front when selected
  ofFirstClick = 0x004,  ///< the click that selects it is handled too
  ofFramed = 0x008,
  ofPreProcess = 0x010,   ///< sees focused events before the focused view
  ofPostProcess = 0x020,  ///< sees focused events the focused view left
  ofTileable = 0x080,     ///< takes part in tile and cascade
  ofCenterX = 0x100,
  ofCenterY = 0x200,
  ofCentered = 0x300,
};

/// How a view follows its owner's size changes.
enum GrowFlag : std::uint8_t {
  gfGrowLoX = 0x01,
  gfGrowLoY = 0x02,
  gfGrowHiX = 0x04,
  gfGrowHiY = 0x08,
  gfGrowAll = 0x0F,
  gfGrowRel = 0x10,
};

/// What DragView may do.
enum DragFlag : std::uint8_t {
  dmDragMove = 0x01,
  dmDragGrow = 0x02,
};

/// Help context of views without help.
constexpr std::uint16_t hcNoContext = 0;

/// The base of everything on the screen: a rectangle inside its owner that
/// draws itself and handles events.
class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Accessors.
  TGroup* owner() const { return owner_; }
  TPoint origin() const { return origin_; }
  TPoint size() const { return size_; }
  TPoint cursor() const { return cursor_; }
  std::uint16_t state() const { return state_; }
  bool GetState(std::uint16_t flags) const { return (state_ & flags) == flags; }
  /// Bounds in the owner's coordinates.
  TRect GetBounds() const;
  /// (0, 0) to size.
  TRect GetExtent() const;
  /// Bounds in screen coordinates.
  TRect GetGlobalBounds() const;
  /// The bounds last given to the view (by its creator, the user, tile or
  /// zoom; not by the resizing of its owner) and its owner's size then.
  TRect givenBounds() const { return layout_.known ? layout_.bounds : GetBounds(); }
  TPoint givenOwnerSize() const;
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;

  // Mutators.
  virtual void SetState(std::uint16_t aState, bool enable);
  /// Moves and resizes, within sizeLimits.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  virtual void ChangeBounds(const TRect& bounds);
  /// The bounds after the owner changed its size (by delta), following
  /// growMode from the bounds this view was last given and the owner's
  /// size at that time, then kept within sizeLimits.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  void SetCursor(int x, int y);
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }
  void Show();
  void Hide();
  /// Makes this the owner's current view (and brings it to the front for
  /// ofTopSelect views). Does nothing for views that are not selectable.
  void Select();
  /// Brings this to the front of its owner.
  void MakeFirst();
  /// Places this directly in front of target; target nullptr is the back.
  void PutInFrontOf(TView* target);

  // Inquiries.
  virtual void SizeLimits(TPoint& min, TPoint& max);
  /// The view's own palette; nullptr passes colour indices on unchanged.
  virtual const TPalette* GetPalette() const;
  /// The attribute of a colour index, resolved through this view's palette
  /// and those of its owners up to the application's.
  std::uint8_t MapColor(std::uint8_t index) const;
  virtual bool Valid(std::uint16_t command);
  virtual std::uint16_t GetHelpCtx();
  bool MouseInView(TPoint global) const;
  /// Visible, and so are all its owners up to the application.
  bool Exposed() const;
  /// Number of fields of a DataRecord this view reads and writes (0 or 1
  /// for a control; the sum of its subviews' for a group).
  virtual std::size_t DataSize();
  /// Writes this view's fields into record, starting at field index at.
  virtual void GetData(DataRecord& record, std::size_t at);
  /// Loads this view's fields from record, starting at field index at.
  virtual void SetData(const DataRecord& record, std::size_t at);
  /// The whole record of this view (resized to DataSize when too short).
  void GetData(DataRecord& record);
  void SetData(const DataRecord& record) { SetData(record, 0); }

  // The command set, shared by all views.
  static bool CommandEnabled(std::uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommand(std::uint16_t command);
  static void DisableCommand(std::uint16_t command);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  /// Whether the set changed since the last cmCommandSetChanged broadcast.
  static bool commandSetChanged;

  // Methods.
  virtual void Draw();
  /// Asks for the view to be shown again.
  void DrawView();
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  /// Reads events until one of the kinds in mask or a mouse release; false
  /// on the release (or when input has ended).
  bool MouseEvent(TEvent& event, std::uint16_t mask);
  /// The modal loop of a plain view: returns cmCancel at once.
  virtual std::uint16_t Execute();
  /// Ends the innermost modal loop around this view with the command.
  virtual void EndModal(std::uint16_t command);
  /// Moves or resizes the view with the mouse (event is a mouse press) or
  /// the keyboard (arrows move, Shift+arrows resize, Enter keeps, Esc
  /// restores).
  void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);
  void ClearEvent(TEvent& event);

  // Drawing, valid while the view draws itself.
  void WriteBuf(int x, int y, int w, int h, const Cell* cells);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void WriteChar(int x, int y, char32_t c, std::uint8_t colorIndex, int count);
  void WriteStr(int x, int y, std::string_view text, std::uint8_t colorIndex);

  /// Draws the view and its shadow into the screen, clipped to clip
  /// (screen coordinates). Called by the owner's draw.
  void Paint(Screen& screen, const TRect& clip);

  // Event handlers.
  virtual void HandleEvent(TEvent& event);

  // Settings that whoever creates the view changes directly.
  std::uint16_t options = 0;
  std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand | evPaste;
  std::uint8_t growMode = 0;
  std::uint8_t dragMode = dmDragMove;
  std::uint16_t helpCtx = hcNoContext;

 protected:
  /// The screen and clip rectangle of the paint in progress (for groups
  /// painting their subviews); nullptr outside a paint.
  static Screen* PaintScreen();
  static TRect PaintClip();

 private:
  friend class TGroup;

  void PaintShadow(Screen& screen, const TRect& globalBounds, const TRect& clip);
  /// Notes the present bounds and the owner's size as the ones given.
  void RecordLayout();

  // The bounds last given to the view other than by its owner's resizing,
  // with the owner's size then.
  struct Layout {
    TRect bounds;
    TPoint ownerSize;
    bool known = false;
  };

  Layout layout_;
  TGroup* owner_ = nullptr;
  TPoint origin_;
  TPoint size_;
  TPoint cursor_;
  std::uint16_t state_ = sfVisible;
};

/// Sends an event of the given kind to receiver; returns the view that
/// handled it (its infoPtr after clearEvent), or nullptr.
void* message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);

/// Removes the view from its owner and deletes it once the current event is
/// finished (at once when no application runs).
void destroy(TView* view);

}  // namespace tui
