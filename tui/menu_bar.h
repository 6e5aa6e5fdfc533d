#pragma once

#include "tui/menu.h"
#include "tui/view.h"

namespace tui {

/// The drop-down box of one menu of the bar, shown while the menu is open.
class TMenuBox : public TView {
 public:
  /// A box for the menu with its top left corner at origin (screen
  /// coordinates), moved left or up as needed to stay inside limits.
  TMenuBox(TPoint origin, const TMenu& menu, const TRect& limits);

  // Accessors.
  const TMenu& menu() const { return menu_; }
  /// The highlighted item, or -1.
  int current() const { return current_; }
  /// The item under the screen position; -1 for none (separators included).
  int ItemAt(TPoint global) const;

  // Mutators.
  void SetCurrent(int index);
  /// Highlights the next (or previous) item that is not a separator.
  void Step(int direction);

  // Inquiries.
  const TPalette* GetPalette() const override;

  // Methods.
  void Draw() override;

 private:
  const TMenu& menu_;
  int current_ = -1;
};

/// The menu bar on the top line: menus opened with Alt and their hot
/// letter, F10 (cmMenu) or the mouse, and the key codes of every item
/// issuing their commands from anywhere while they are enabled. Disabled
/// items are dimmed and cannot be chosen in any way; their keys are used up
/// without effect.
class TMenuBar : public TView {
 public:
  TMenuBar(const TRect& bounds, TMenu menu);
  ~TMenuBar() override;

  // Accessors.
  const TMenu& menu() const { return menu_; }
  /// The highlighted menu while the bar is in use, or -1.
  int current() const { return current_; }
  /// The open drop-down box, or nullptr.
  TMenuBox* box() const { return box_; }

  // Inquiries.
  /// The item whose key code this is, searched through every submenu.
  const TMenuItem* FindHotKey(std::uint16_t keyCode) const;
  /// Column where the menu's entry starts in the bar.
  int ItemX(int index) const;
  /// The menu under the screen position, or -1.
  int ItemAt(TPoint global) const;
  const TPalette* GetPalette() const override;

  // Methods.
  void Draw() override;
  /// Runs the menus modally starting at menu index (its box open when open
  /// is set); start is the mouse press that opened it, if any. Returns the
  /// chosen command, 0 for none.
  std::uint16_t runMenu(int index, bool open, const TEvent* start);

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  void OpenBox(bool highlightFirst);
  void CloseBox();
  int BarIndexOfLetter(char32_t letter) const;
  /// Session steps; each returns true when the session ends (result set).
  bool SessionKey(const TEvent& event, std::uint16_t& result);
  bool SessionMouse(const TEvent& event, std::uint16_t& result);

  TMenu menu_;
  int current_ = -1;
  TMenuBox* box_ = nullptr;
};

}  // namespace tui
