// The editor's text without a screen: a keystroke in the middle and at the
// end of a 1 MB source of 30 000 lines (with the indicator's line and column
// and the rows of an 80x25 window laid out, as a repaint needs them),
// loading that text, and a search across all of it.

#include <benchmark/benchmark.h>

#include <string>

#include "tui/editor_state.h"
#include "tui/text_columns.h"

namespace {

// 30 000 lines of assembly-like text, about 1 MB.
const std::string& sourceText() {
  static const std::string text = [] {
    std::string out;
    for (int i = 0; i < 30000; ++i) {
      out += "LABEL" + std::to_string(i) +
             "\tA=A+B\tW\t% a comment that fills the line up to about 34 bytes\n";
    }
    return out;
  }();
  return text;
}

// What a repaint of a window of rows rows needs from the state: the lines
// around the cursor laid out into cells.
void layOutRows(const tui::EditorState& state, int rows, int columns) {
  std::size_t top = state.cursorLine() > 10 ? state.cursorLine() - 10 : 0;
  std::string scratch;
  for (int y = 0; y < rows; ++y) {
    std::u32string cells = tui::lineCells(
        state.buffer().lineText(top + static_cast<std::size_t>(y), scratch), 0, columns);
    benchmark::DoNotOptimize(cells.data());
  }
}

void keystroke(benchmark::State& bench, bool atEnd, int rows, int columns) {
  tui::EditorState state;
  state.load(sourceText());
  if (atEnd) {
    state.textEnd(false);
  } else {
    state.moveToLine(15000, false);
  }
  bool enter = false;
  for (auto _ : bench) {
    // Typing and Enter in turn, so the line index changes too.
    if (enter) {
      state.newLine();
    } else {
      state.insertText("x");
    }
    enter = !enter;
    benchmark::DoNotOptimize(state.cursorLine());
    benchmark::DoNotOptimize(state.cursorColumn());
    layOutRows(state, rows, columns);
  }
}

void BM_KeystrokeInTheMiddle80x25(benchmark::State& bench) { keystroke(bench, false, 23, 78); }
void BM_KeystrokeAtTheEnd80x25(benchmark::State& bench) { keystroke(bench, true, 23, 78); }
void BM_KeystrokeInTheMiddle200x60(benchmark::State& bench) { keystroke(bench, false, 58, 198); }
void BM_KeystrokeAtTheEnd200x60(benchmark::State& bench) { keystroke(bench, true, 58, 198); }

// Moving between the two ends of the text: the gap and the pending step of
// the line index travel the whole text, the worst case of an edit.
void BM_EditAtAlternatingEnds(benchmark::State& bench) {
  tui::EditorState state;
  state.load(sourceText());
  bool start = false;
  for (auto _ : bench) {
    if (start) {
      state.textStart(false);
    } else {
      state.textEnd(false);
    }
    start = !start;
    state.newLine();
    benchmark::DoNotOptimize(state.cursorLine());
  }
}

void BM_LoadText(benchmark::State& bench) {
  for (auto _ : bench) {
    tui::EditorState state;
    benchmark::DoNotOptimize(state.load(sourceText()));
  }
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                          static_cast<std::int64_t>(sourceText().size()));
}

void findAcross(benchmark::State& bench, tui::FindOptions options) {
  tui::EditorState state;
  state.load(sourceText());
  state.moveToLine(15000, false);
  state.insertText("x");  // the gap in the middle
  for (auto _ : bench) {
    benchmark::DoNotOptimize(tui::findText(state.buffer(), "NOT THERE", 0, options));
  }
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                          static_cast<std::int64_t>(sourceText().size()));
}

void BM_FindAcrossCaseSensitive(benchmark::State& bench) { findAcross(bench, {true, false}); }
void BM_FindAcrossIgnoringCase(benchmark::State& bench) { findAcross(bench, {false, false}); }

}  // namespace

BENCHMARK(BM_KeystrokeInTheMiddle80x25);
BENCHMARK(BM_KeystrokeAtTheEnd80x25);
BENCHMARK(BM_KeystrokeInTheMiddle200x60);
BENCHMARK(BM_KeystrokeAtTheEnd200x60);
BENCHMARK(BM_EditAtAlternatingEnds);
BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAcrossCaseSensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAcrossIgnoringCase)->Unit(benchmark::kMillisecond);
