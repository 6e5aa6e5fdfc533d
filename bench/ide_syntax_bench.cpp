// A keystroke in an editor window of the environment holding a 1 MB source
// of 30 000 lines, with the repaint it causes, at 80x25 and 200x60, in the
// middle and at the end of the text, with the syntax colours off (Arg 0) and
// on (Arg 1); and the colouring of one line alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "asm/syntax_classes.h"
#include "ide/ide_application.h"
#include "ide/syntax_colourer.h"
#include "tui/desktop.h"
#include "tui/edit_window.h"
#include "tui/file_editor.h"

namespace {

// Input that has ended at once; frames are only counted.
class QuietTerminal : public tui::Terminal {
 public:
  QuietTerminal(int width, int height) : size_{width, height} {}
  tui::TPoint size() const override { return size_; }
  bool readEvent(tui::TEvent&, int) override { return false; }
  bool exhausted() const override { return true; }
  void show(const tui::Screen&) override {}

 private:
  tui::TPoint size_;
};

// 30 000 lines of about 34 bytes: labels, statements with remarks, comments,
// data and a few unknown mnemonics, about 1 MB.
const std::string& sourceText() {
  static const std::string text = [] {
    const char* const kinds[] = {
        "\tA=A+B\tW\t  add the two registers  ", "* a comment line that fills the row",
        "\tHEX #0123456789ABCDEF0123       ",    "\tASC \"a quoted text\" and a remark ",
        "\tGOTO LOOP  and a remark here     ",   "\tXYZ W  an unknown mnemonic here  ",
    };
    std::string out;
    for (int i = 0; i < 30000; ++i) {
      if (i % 7 == 0) out += ":L" + std::to_string(i);
      out += kinds[i % 6];
      out += '\n';
    }
    return out;
  }();
  return text;
}

void keystroke(benchmark::State& bench, bool atEnd, int width, int height) {
  QuietTerminal terminal(width, height);
  quarnel::IdeApplication app(terminal);
  auto* window = new tui::TEditWindow(app.deskTop()->GetExtent(), "", 1);
  app.deskTop()->Insert(window);
  tui::TFileEditor* editor = window->editor();
  editor->SetText(sourceText());
  if (bench.range(0) != 0) editor->SetLineColourer(std::make_unique<quarnel::SyntaxColourer>());
  if (atEnd) {
    editor->state().textEnd(false);
  } else {
    editor->GoToLine(15000);
  }
  bool enter = false;
  for (auto _ : bench) {
    // Typing and Enter in turn, each handled and then painted.
    tui::TEvent event = enter ? tui::makeKeyEvent(tui::kbEnter) : tui::makeCharEvent(U'x');
    editor->HandleEvent(event);
    app.Redraw();  // the whole screen, as the event loop paints it
    enter = !enter;
  }
  editor->state().markSaved();  // nothing to ask when the window goes
}

void BM_SyntaxKeystrokeInTheMiddle80x25(benchmark::State& bench) {
  keystroke(bench, false, 80, 25);
}
void BM_SyntaxKeystrokeAtTheEnd80x25(benchmark::State& bench) { keystroke(bench, true, 80, 25); }
void BM_SyntaxKeystrokeInTheMiddle200x60(benchmark::State& bench) {
  keystroke(bench, false, 200, 60);
}
void BM_SyntaxKeystrokeAtTheEnd200x60(benchmark::State& bench) { keystroke(bench, true, 200, 60); }

BENCHMARK(BM_SyntaxKeystrokeInTheMiddle80x25)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyntaxKeystrokeAtTheEnd80x25)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyntaxKeystrokeInTheMiddle200x60)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyntaxKeystrokeAtTheEnd200x60)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One line of each kind classified, as each drawn row is.
void BM_ClassifyLine(benchmark::State& bench) {
  const std::string lines[] = {":L7\tA=A+B\tW\t  add the two registers  ",
                               "\tASC \"a quoted text\" and a remark ",
                               "\tXYZ W  an unknown mnemonic"};
  std::vector<quarnel::SyntaxClass> classes;
  std::size_t i = 0;
  for (auto _ : bench) {
    quarnel::classifyLine(lines[i++ % 3], classes);
    benchmark::DoNotOptimize(classes.data());
  }
}
BENCHMARK(BM_ClassifyLine)->Unit(benchmark::kNanosecond);

}  // namespace
