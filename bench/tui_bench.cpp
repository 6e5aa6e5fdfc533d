// Start-up to the first complete frame, and the cost of one full-screen
// redraw, on the memory screen alone and through the ncurses backend
// (writing a real xterm-256color output stream to /dev/null); reading a
// large directory, opening the file dialog on one, and a keystroke in the
// dialog's name field, each with its repaint.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ide/french_dialog_texts.h"
#include "ide/ide_application.h"
#include "tui/desktop.h"
#include "tui/directory_reader.h"
#include "tui/file_dialog.h"
#include "tui/input_line.h"
#include "tui/memory_terminal.h"
#include "tui/ncurses_terminal.h"
#include "tui/static_text.h"
#include "tui/window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Input that has ended at once; frames go to an optional ncurses terminal.
// Records when input was first asked for: the loop shows the complete frame
// (here the desktop with the about box) just before.
class BenchTerminal : public tui::Terminal {
 public:
  BenchTerminal(int width, int height, tui::Terminal* output) : size_{width, height}, output_(output) {}
  tui::TPoint size() const override { return size_; }
  bool readEvent(tui::TEvent&, int) override {
    if (!asked_) firstFrame = Clock::now();
    asked_ = true;
    return false;
  }
  bool exhausted() const override { return true; }
  void show(const tui::Screen& screen) override {
    if (output_ != nullptr) output_->show(screen);
  }
  Clock::time_point firstFrame;

 private:
  tui::TPoint size_;
  tui::Terminal* output_;
  bool asked_ = false;
};

// An ncurses terminal of the given size writing to /dev/null.
struct NullTerminal {
  NullTerminal(int width, int height) {
    setenv("COLUMNS", std::to_string(width).c_str(), 1);
    setenv("LINES", std::to_string(height).c_str(), 1);
    out = std::fopen("/dev/null", "w");
    in = std::fopen("/dev/null", "r");
    terminal = std::make_unique<tui::NcursesTerminal>("xterm-256color", out, in);
  }
  ~NullTerminal() {
    terminal.reset();
    std::fclose(out);
    std::fclose(in);
  }
  std::FILE* out;
  std::FILE* in;
  std::unique_ptr<tui::NcursesTerminal> terminal;
};

void BM_StartupToFirstFrame(benchmark::State& state) {
  bool ncurses = state.range(0) != 0;
  for (auto _ : state) {
    auto start = Clock::now();
    std::unique_ptr<NullTerminal> null = ncurses ? std::make_unique<NullTerminal>(80, 25) : nullptr;
    BenchTerminal terminal(80, 25, ncurses ? null->terminal.get() : nullptr);
    auto app = std::make_unique<quarnel::IdeApplication>(terminal);
    state.SetIterationTime(std::chrono::duration<double>(terminal.firstFrame - start).count());
    app.reset();
  }
  state.SetLabel(ncurses ? "ncurses" : "memory");
}
BENCHMARK(BM_StartupToFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A view over the whole desktop whose every cell changes from one frame to
// the next, so that the terminal has to be rewritten entirely.
class Flicker : public tui::TView {
 public:
  explicit Flicker(const tui::TRect& bounds) : TView(bounds) { growMode = tui::gfGrowHiX | tui::gfGrowHiY; }
  void Draw() override {
    flip_ = !flip_;
    tui::TDrawBuffer b(size().x);
    for (int x = 0; x < size().x; ++x) b.MoveChar(x, flip_ ? U'░' : U'▒', static_cast<std::uint8_t>(0x17 + (flip_ ? 0x10 : 0)), 1);
    WriteLine(0, 0, size().x, size().y, b);
  }

 private:
  bool flip_ = false;
};

// The environment's screen with three tiled windows of text, the menu bar
// and the status line; with changing set, every desktop cell changes too.
void fillScreen(quarnel::IdeApplication& app, bool changing) {
  tui::TDesktop* desk = app.deskTop();
  if (changing) desk->Insert(new Flicker(desk->GetExtent()));
  for (int i = 1; i <= 3; ++i) {
    auto* w = new tui::TWindow(desk->GetExtent(), "FICHIER" + std::to_string(i) + ".ASM", static_cast<short>(i));
    w->options |= tui::ofTileable;
    tui::TRect inside = w->GetExtent();
    inside.Grow(-1, -1);
    auto* text = new tui::TStaticText(inside, "        LC(5) #12345\r        A=DAT0 A\r        GOSBVL =POP1");
    text->growMode = tui::gfGrowHiX | tui::gfGrowHiY;
    w->Insert(text);
    desk->Insert(w);
  }
  app.Tile();
}

void BM_FullRedraw(benchmark::State& state) {
  int width = static_cast<int>(state.range(0));
  int height = static_cast<int>(state.range(1));
  bool ncurses = state.range(2) != 0;
  std::unique_ptr<NullTerminal> null = ncurses ? std::make_unique<NullTerminal>(width, height) : nullptr;
  BenchTerminal terminal(width, height, ncurses ? null->terminal.get() : nullptr);
  quarnel::IdeApplication app(terminal);
  fillScreen(app, ncurses);
  app.Redraw();
  for (auto _ : state) app.Redraw();
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + (ncurses ? " ncurses, every cell changes" : " memory"));
}
BENCHMARK(BM_FullRedraw)
    ->Args({80, 25, 0})
    ->Args({200, 60, 0})
    ->Args({80, 25, 1})
    ->Args({200, 60, 1})
    ->Unit(benchmark::kMicrosecond);

// A directory of many empty files in a temporary folder, removed at the end.
class ManyFiles {
 public:
  explicit ManyFiles(int count) {
    std::string pattern = "/tmp/quarnel-bench-XXXXXX";
    path_ = std::string(mkdtemp(pattern.data())) + "/";
    for (int i = 0; i < count; ++i) {
      std::string name = path_ + "FILE" + std::to_string(i) + (i % 2 == 0 ? ".ASM" : ".txt");
      std::FILE* f = std::fopen(name.c_str(), "w");
      if (f != nullptr) std::fclose(f);
    }
  }
  ~ManyFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ManyFiles(const ManyFiles&) = delete;
  ManyFiles& operator=(const ManyFiles&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Reading and sorting a directory of 100 000 names for the file dialog.
void BM_ReadDirectory(benchmark::State& state) {
  ManyFiles files(static_cast<int>(state.range(0)));
  std::size_t shown = 0;
  for (auto _ : state) shown = tui::readDirectory(files.path(), "*.asm*").entries.size();
  state.SetLabel(std::to_string(state.range(0)) + " files, " + std::to_string(shown) + " listed");
}
BENCHMARK(BM_ReadDirectory)->Arg(100000)->Unit(benchmark::kMillisecond);

// The French "Ouverture fichier" dialog made on a directory of 10 000
// files (half of them listed) and shown: reading, sorting, the list and a
// complete repaint of the screen.
void BM_OpenFileDialog(benchmark::State& state) {
  bool ncurses = state.range(0) != 0;
  ManyFiles files(10000);
  std::unique_ptr<NullTerminal> null = ncurses ? std::make_unique<NullTerminal>(80, 25) : nullptr;
  BenchTerminal terminal(80, 25, ncurses ? null->terminal.get() : nullptr);
  quarnel::IdeApplication app(terminal);
  for (auto _ : state) {
    auto* dialog = new tui::TFileDialog("*.asm*", "Ouverture fichier", "~N~om",
                                        tui::fdOpenButton | tui::fdNoLoadDir, 100,
                                        quarnel::frenchFileDialogTexts());
    dialog->ReadDirectory(files.path(), "*.asm*");
    app.deskTop()->Insert(dialog);
    app.Redraw();
    state.PauseTiming();
    app.deskTop()->Remove(dialog);
    delete dialog;
    state.ResumeTiming();
  }
  state.SetLabel(ncurses ? "10 000 files, ncurses" : "10 000 files, memory");
}
BENCHMARK(BM_OpenFileDialog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One typed character (or Backspace) in the name field of the open file
// dialog, and the repaint that shows it.
void BM_InputLineKeystroke(benchmark::State& state) {
  bool ncurses = state.range(0) != 0;
  std::unique_ptr<NullTerminal> null = ncurses ? std::make_unique<NullTerminal>(80, 25) : nullptr;
  BenchTerminal terminal(80, 25, ncurses ? null->terminal.get() : nullptr);
  quarnel::IdeApplication app(terminal);
  auto* dialog = new tui::TFileDialog("*.asm*", "Ouverture fichier", "~N~om", tui::fdOpenButton,
                                      100, quarnel::frenchFileDialogTexts());
  app.deskTop()->Insert(dialog);
  app.Redraw();
  bool type = true;
  for (auto _ : state) {
    tui::TEvent key = type ? tui::makeCharEvent(U'a') : tui::makeKeyEvent(tui::kbBack);
    type = !type;
    dialog->HandleEvent(key);
    app.Redraw();
  }
  state.SetLabel(ncurses ? "ncurses" : "memory");
}
BENCHMARK(BM_InputLineKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
