/*
 * Draws the desktop's backdrop and arranges the windows above it. tileRects and cascadeRects only
 * compute rectangles; Tile and Cascade collect the windows through TileableViews and give each its
 * rectangle with Locate. background_ goes in first and serves as the floor of the stack: cmNext
 * puts the current window directly in front of it.
 */
#include "tui/desktop.h"

namespace tui {

namespace {

const TPalette backgroundPalette = makePalette({1});

}  // namespace

TBackground::TBackground(const TRect& bounds, char32_t pattern) : TView(bounds), pattern_(pattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

const TPalette* TBackground::GetPalette() const { return &backgroundPalette; }

void TBackground::Draw() {
  TDrawBuffer b(size().x);
  b.MoveChar(0, pattern_, MapColor(1), size().x);
  WriteLine(0, 0, size().x, size().y, b);
}

std::vector<TRect> tileRects(const TRect& area, int n) {
  std::vector<TRect> cells;
  if (n <= 0) return cells;
  int columns = 1;
  while (columns * columns < n) ++columns;
  int rows = (n + columns - 1) / columns;
  // With n = 5 there are 3 columns and 2 rows, so 3 * 2 - 5 = 1 column is short: the first holds
  // one window, the other two hold two each.
  int shortColumns = columns * rows - n;
  int placed = 0;
  for (int c = 0; c < columns; ++c) {
    int inColumn = c < shortColumns ? rows - 1 : rows;
    // Multiplying before dividing spreads the remainder and makes neighbours share an edge. A
    // width of 80 in 3 columns gives the edges 0, 26, 53 and 80, with no gap at the right.
    int x1 = area.a.x + area.width() * c / columns;
    int x2 = area.a.x + area.width() * (c + 1) / columns;
    for (int r = 0; r < inColumn && placed < n; ++r, ++placed) {
      int y1 = area.a.y + area.height() * r / inColumn;
      int y2 = area.a.y + area.height() * (r + 1) / inColumn;
      cells.emplace_back(x1, y1, x2, y2);
    }
  }
  return cells;
}

std::vector<TRect> cascadeRects(const TRect& area, int n) {
  std::vector<TRect> bounds;
  for (int k = 0; k < n; ++k) bounds.emplace_back(area.a.x + k, area.a.y + k, area.b.x, area.b.y);
  return bounds;
}

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background_ = new TBackground(GetExtent(), U'░');
  Insert(background_);
}

std::vector<TView*> TDesktop::TileableViews() const {
  std::vector<TView*> views;
  // subviews() runs from back to front, so it is walked in reverse.
  for (auto it = subviews().rbegin(); it != subviews().rend(); ++it) {
    if ((*it)->GetState(sfVisible) && ((*it)->options & ofTileable) != 0) views.push_back(*it);
  }
  return views;
}

void TDesktop::Tile(const TRect& r) {
  std::vector<TView*> views = TileableViews();
  std::vector<TRect> cells = tileRects(r, static_cast<int>(views.size()));
  for (std::size_t i = 0; i < views.size(); ++i) views[i]->Locate(cells[i]);
}

void TDesktop::Cascade(const TRect& r) {
  std::vector<TView*> views = TileableViews();
  std::vector<TRect> bounds = cascadeRects(r, static_cast<int>(views.size()));
  // bounds run from the back; views from the front.
  for (std::size_t i = 0; i < views.size(); ++i) views[views.size() - 1 - i]->Locate(bounds[i]);
}

void TDesktop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  // The group passes the event to its views first; one that a window has cleared is no longer a
  // command and stops here.
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      if (current() != nullptr) {
        current()->PutInFrontOf(background_);
        ResetCurrent();
      }
      // Cleared even when there is no current window to move.
      ClearEvent(event);
      break;
    case cmPrev: {
      // The back-most visible selectable window comes to the front.
      for (TView* p : subviews()) {
        if (p != background_ && p->GetState(sfVisible) && (p->options & ofSelectable) != 0) {
          p->Select();
          // Leaves the loop at once, because Select changes the order of the list being walked.
          break;
        }
      }
      ClearEvent(event);
      break;
    }
    default:
      break;
  }
}

}  // namespace tui
