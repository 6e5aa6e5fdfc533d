// One progress update of an assembly run in the environment: the run's
// redraw request for the progress window plus what the framework does with
// it, when no paint is due and when one is (memory screen alone, and through
// the ncurses backend writing to /dev/null); and a whole compile to disk in
// the environment against the bare run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bench/null_terminal.h"
#include "ide/compile_command.h"
#include "ide/ide_application.h"
#include "ide/message_box_sink.h"
#include "ide/progress_window.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"

namespace {

constexpr quarnel::ProgressBounds runBounds{20, 16, 60, 22};

// Input that has ended at once; frames go to an optional ncurses terminal.
class BenchTerminal : public tui::Terminal {
 public:
  BenchTerminal(int width, int height, tui::Terminal* output)
      : size_{width, height}, output_(output) {}
  tui::TPoint size() const override { return size_; }
  bool readEvent(tui::TEvent&, int) override { return false; }
  bool exhausted() const override { return true; }
  void show(const tui::Screen& screen) override {
    ++frames;
    if (output_ != nullptr) output_->show(screen);
  }
  long frames = 0;

 private:
  tui::TPoint size_;
  tui::Terminal* output_;
};

using bench::NullTerminal;

// The two line texts the updates alternate between, so that every update
// changes what the window shows.
const std::string lines[2] = {"Ligne actuelle numero 12344", "Ligne actuelle numero 12345"};

// The run's update when the last paint is recent: the window is only marked.
// The rare paint that falls due during the measurement (one per 30 ms) is
// counted in "paints".
void BM_ProgressUpdateNoPaintDue(benchmark::State& state) {
  BenchTerminal terminal(80, 25, nullptr);
  quarnel::IdeApplication app(terminal);
  quarnel::DesktopProgress progress(*app.deskTop());
  progress.open(runBounds, "Compilation...");
  progress.redraw("QUARTEMP.$$$", lines[0]);  // the first state, painted at once
  const long before = terminal.frames;
  unsigned n = 0;
  for (auto _ : state) progress.redraw("QUARTEMP.$$$", lines[++n & 1]);
  state.counters["paints"] = static_cast<double>(terminal.frames - before);
}
BENCHMARK(BM_ProgressUpdateNoPaintDue)->Unit(benchmark::kNanosecond);

// The run's update when a paint is due: the same request, then the paint
// that PaintIfDue makes once 30 ms have passed.
void BM_ProgressUpdatePaintDue(benchmark::State& state) {
  const bool ncurses = state.range(0) != 0;
  std::unique_ptr<NullTerminal> null = ncurses ? std::make_unique<NullTerminal>(80, 25) : nullptr;
  BenchTerminal terminal(80, 25, ncurses ? null->terminal.get() : nullptr);
  quarnel::IdeApplication app(terminal);
  quarnel::DesktopProgress progress(*app.deskTop());
  progress.open(runBounds, "Compilation...");
  progress.redraw("QUARTEMP.$$$", lines[0]);
  unsigned n = 0;
  for (auto _ : state) {
    progress.redraw("QUARTEMP.$$$", lines[++n & 1]);
    app.Redraw();
  }
  state.SetLabel(ncurses ? "ncurses" : "memory");
}
BENCHMARK(BM_ProgressUpdatePaintDue)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 24 000 instructions among comments and labels, as the assembler's own
// benchmark builds them: blocks of sixteen, the last a jump.
std::string instructionMixSource() {
  static const char* const statements[] = {
      "A=0     A", "RTN",       "A=A+B   A", "B=B-1   A", "P=      5",
      "RTNSC",     "C=A     A", "A=B     A", "RTI",       "ASL     A",
      "A=C     A", "C=B     A", "ABEX    A", "A=-A    A", "RTNCC",
  };
  constexpr int blocks = 1500;
  std::string text;
  for (int block = 0; block < blocks; ++block) {
    text += ":L" + std::to_string(block) + "\n* block " + std::to_string(block) + "\n";
    for (const char* statement : statements)
      text += std::string("         ") + statement + "   remark\n";
    text += block % 2 ? "         GONC    L" + std::to_string(block) + "\n"
                      : "         GOC     L" + std::to_string(block + 1) + "\n";
  }
  return text + ":L" + std::to_string(blocks) + "\n";
}

// A saved editor window holding the workload's file.
class SavedFile final : public quarnel::CompileSource {
 public:
  explicit SavedFile(std::string path) : path_(std::move(path)) {}
  std::string title() const override { return path_; }
  bool hasFileName() const override { return true; }
  bool saveAs(std::string& savedName) override {
    savedName = path_;
    return true;
  }
  bool saveFile() override { return true; }
  bool savedOnDisk() const override { return true; }
  quarnel::TextBlocks text() const override { return {}; }
  void moveCursorToLine(std::uint32_t) override {}

 private:
  std::string path_;
};

class OneFileHost final : public quarnel::CompileHost {
 public:
  explicit OneFileHost(SavedFile& file) : file_(file) {}
  quarnel::CurrentWindow currentWindow() override { return {quarnel::WindowKind::Editor, &file_}; }
  bool showFileLine(const std::string&, std::uint32_t) override { return false; }
  void showBox(const std::string&, quarnel::BoxKind) override {}

 private:
  SavedFile& file_;
};

// "Compiler sur Disque" of the 24 000-instruction file with linePauseCount 0:
// the progress window on the desktop and the summary as a message box (the
// box ends at once, as the input has ended), against the bare run without
// any window (range 0).
void BM_CompileToDisk24k(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  static const std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() / "quarnel-bench-ide-mix.asm").string();
    std::ofstream(p, std::ios::binary) << instructionMixSource();
    return p;
  }();
  std::unique_ptr<NullTerminal> null = mode == 2 ? std::make_unique<NullTerminal>(80, 25) : nullptr;
  BenchTerminal terminal(80, 25, null ? null->terminal.get() : nullptr);
  quarnel::IdeApplication app(terminal);
  SavedFile file(path);
  OneFileHost host(file);
  quarnel::AssemblySettings settings;
  settings.linePauseCount = 0;
  quarnel::MessageBoxSink boxes;
  quarnel::DesktopProgress desktop(*app.deskTop());
  quarnel::NoProgressWindow none;
  quarnel::ProgressWindow& progress =
      mode == 0 ? static_cast<quarnel::ProgressWindow&>(none) : desktop;
  for (auto _ : state) {
    quarnel::compileActiveWindow(
        quarnel::CompileMode::CompileToDisk, host, settings,
        [&](const std::string& source, const std::string& object,
            const quarnel::AssemblySettings& s) {
          if (mode == 0) {
            return quarnel::RunResult{quarnel::runAssembly(source, object, s, boxes, none),
                                      std::nullopt};
          }
          return quarnel::runWithFirstError(source, object, s, boxes, progress);
        });
  }
  state.SetLabel(mode == 0   ? "bare run"
                 : mode == 1 ? "environment, memory"
                             : "environment, ncurses");
  std::remove(quarnel::objectNameFor(path).c_str());
}
BENCHMARK(BM_CompileToDisk24k)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
