// The editor view in its window on the memory screen, with a 1 MB source of
// 30 000 lines, at 80x25 and 200x60: a keystroke in the middle and at the
// end of the text, each with the application's repaint; opening the file in
// a window; a search across the whole text through the view.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/editor_source.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/edit_window.h"
#include "tui/editor_dialog.h"
#include "tui/file_editor.h"
#include "tui/memory_terminal.h"

namespace {

using bench::editorSourceText;

/// The source written once to a temporary file, removed at the end.
class SourceFile {
 public:
  SourceFile()
      : path_((std::filesystem::temp_directory_path() /
               ("quarnel-editor-bench-" + std::to_string(::getpid()) + ".asm"))
                  .string()) {
    std::ofstream(path_, std::ios::binary) << editorSourceText();
  }
  ~SourceFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const SourceFile& sourceFile() {
  static const SourceFile file;
  return file;
}

class BenchApp : public tui::TApplication {
 public:
  explicit BenchApp(tui::MemoryTerminal& terminal) : TApplication(terminal) { Init(); }
};

struct Screen {
  int width;
  int height;
};

Screen screenOf(const benchmark::State& state) {
  return state.range(0) == 0 ? Screen{80, 25} : Screen{200, 60};
}

const char* labelOf(const benchmark::State& state) {
  return state.range(0) == 0 ? "80x25" : "200x60";
}

// The source file opened in a window over the whole desktop.
tui::TFileEditor* openSource(BenchApp& app) {
  auto* window = new tui::TEditWindow(app.deskTop()->GetExtent(), sourceFile().path(), 1);
  app.deskTop()->Insert(window);
  return window->editor();
}

void keystroke(benchmark::State& state, bool atEnd) {
  const Screen size = screenOf(state);
  tui::MemoryTerminal terminal(size.width, size.height);
  BenchApp app(terminal);
  tui::TFileEditor* editor = openSource(app);
  if (atEnd) {
    editor->SetSelect(editorSourceText().size(), editorSourceText().size());
  } else {
    editor->GoToLine(15000);
  }
  app.Redraw();
  bool enter = false;
  for (auto _ : state) {
    // Typing and Enter in turn, so that the line index, the scroll bars and
    // the indicator change too.
    tui::TEvent key = enter ? tui::makeKeyEvent(tui::kbEnter) : tui::makeCharEvent(U'x');
    enter = !enter;
    app.HandleEvent(key);
    app.Redraw();
  }
  if (editor->state().buffer().length() <= editorSourceText().size())
    state.SkipWithError("no key reached the editor");
  state.SetLabel(labelOf(state));
}

void BM_EditorKeystrokeInTheMiddle(benchmark::State& state) { keystroke(state, false); }
void BM_EditorKeystrokeAtTheEnd(benchmark::State& state) { keystroke(state, true); }
BENCHMARK(BM_EditorKeystrokeInTheMiddle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKeystrokeAtTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The file read into a new window, inserted and shown.
void BM_EditorOpenFile(benchmark::State& state) {
  const Screen size = screenOf(state);
  tui::MemoryTerminal terminal(size.width, size.height);
  BenchApp app(terminal);
  for (auto _ : state) {
    auto* window = new tui::TEditWindow(app.deskTop()->GetExtent(), sourceFile().path(), 1);
    app.deskTop()->Insert(window);
    app.Redraw();
    state.PauseTiming();
    tui::destroy(window);
    state.ResumeTiming();
  }
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_EditorOpenFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A search from the start for a text on the last line (found there, so
// the view scrolls to the end and repaints), through the editor's Search
// again.
void BM_EditorFindAcrossTheText(benchmark::State& state) {
  const Screen size = screenOf(state);
  tui::MemoryTerminal terminal(size.width, size.height);
  BenchApp app(terminal);
  tui::TFileEditor* editor = openSource(app);
  tui::TEditor::findStr = "label29999";
  tui::TEditor::editorFlags = tui::efBackupFiles;
  for (auto _ : state) {
    editor->SetSelect(0, 0);
    editor->DoSearchReplace();
    app.Redraw();
    if (editor->state().cursorLine() != 29999) state.SkipWithError("not found");
  }
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_EditorFindAcrossTheText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
