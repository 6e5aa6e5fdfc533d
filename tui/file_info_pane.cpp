#include "tui/file_info_pane.h"

#include <sys/stat.h>

#include <ctime>

#include "tui/file_dialog_commands.h"
#include "tui/file_info_line.h"
#include "tui/text.h"

namespace tui {

namespace {

// 1: the pane (the dialog's info pane colour).
const TPalette infoPanePalette = makePalette({30});

// The end of the text when it is wider than width: the wildcard and the
// innermost directories are what tell the user where they are.
std::string lastColumns(std::string_view text, int width) {
  std::u32string chars = decodeUtf8(text);
  if (width <= 0) return std::string();
  if (static_cast<int>(chars.size()) <= width) return std::string(text);
  return encodeUtf8(
      std::u32string_view(chars).substr(chars.size() - static_cast<std::size_t>(width)));
}

}  // namespace

TFileInfoPane::TFileInfoPane(const TRect& bounds, const FileDialogTexts& texts)
    : TView(bounds), texts_(texts) {
  eventMask = static_cast<std::uint16_t>(eventMask | evBroadcast);
}

const TPalette* TFileInfoPane::GetPalette() const { return &infoPanePalette; }

void TFileInfoPane::SetDirectory(std::string_view directory, std::string_view wildcard) {
  directory_ = std::string(directory);
  wildcard_ = std::string(wildcard);
  DrawView();
}

void TFileInfoPane::ShowEntry(const DirectoryEntry* entry) {
  infoLine_.clear();
  if (entry != nullptr) {
    struct stat info {};
    std::string path = directory_ + entry->name;
    if (stat(path.c_str(), &info) == 0) {
      std::tm local{};
      time_t when = info.st_mtime;
      localtime_r(&when, &local);
      infoLine_ = fileInfoLine(texts_, entry->name, entry->isDirectory,
                               static_cast<std::uintmax_t>(info.st_size), local);
    } else {
      // Gone since the list was read, or a broken link: the name alone.
      infoLine_ = " " + entry->name;
    }
  }
  DrawView();
}

void TFileInfoPane::Draw() {
  int w = size().x;
  std::uint8_t colour = MapColor(1);
  for (int y = 0; y < size().y; ++y) {
    TDrawBuffer b(w);
    b.MoveChar(0, U' ', colour, w);
    if (y == 0) b.MoveStr(1, lastColumns(directory_ + wildcard_, w - 2), colour);
    if (y == 1) b.MoveStr(0, infoLine_, colour);
    WriteLine(0, y, w, 1, b);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused) {
    ShowEntry(static_cast<const DirectoryEntry*>(event.message.infoPtr));
  }
}

}  // namespace tui
