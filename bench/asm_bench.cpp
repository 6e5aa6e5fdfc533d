// Assembly throughput over generated sources, in lines per second, with the
// process's peak memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "asm/assembly_run.h"

namespace {

// Keeps just the latest message instead of printing it, so that a failed run can be reported with
// its text.
class SilentSink final : public quarnel::MessageSink {
 public:
  void showMessage(const std::string& text) override { last = text; }
  std::string last;
};

std::string writeSource(const std::string& name, const std::string& text) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before anyone opens the path.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// 50 000 lines: comments, labels and EQU statements in turn, with blank lines.
std::string commentLabelEquSource(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    switch (i % 4) {
      case 0: text += "* comment line " + std::to_string(i) + " with some remark text\n"; break;
      case 1: text += ":L" + std::to_string(i) + "\n"; break;
      // The remainder keeps the values within 0 to 4095 while the names stay distinct: i = 4098
      // gives "=C4098 #2".
      case 2: text += "=C" + std::to_string(i) + " #" + std::to_string(i % 4096) + "\n"; break;
      default: text += "\n"; break;
    }
  }
  return text;
}

double peakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in KiB. It is the peak of the whole process so far, so a benchmark
  // also shows the peaks of those run before it.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Times whole assemblies of one source file. `lines` must be the line count of that file, since
// the reported rate rests on it.
void runSource(benchmark::State& state, const std::string& path, int lines, bool toDisk) {
  quarnel::AssemblySettings settings;
  settings.compileMode = toDisk ? quarnel::CompileMode::CompileToDisk : quarnel::CompileMode::CompileWindow;
  const std::string object = path + ".COD";
  SilentSink sink;
  quarnel::NoProgressWindow progress;
  for (auto _ : state) {
    const auto outcome = quarnel::runAssembly(path, object, settings, sink, progress);
    if (outcome != quarnel::RunOutcome::Succeeded) state.SkipWithError(sink.last.c_str());
  }
  // The library multiplies this counter by the iterations and divides it by the time, so it takes
  // the lines of a single run.
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MiB"] = peakMemoryMiB();
  std::remove(object.c_str());
}

void BM_CommentsLabelsEqu50k(benchmark::State& state) {
  constexpr int lines = 50000;
  // Static, because the library may call the function several times while it settles the iteration
  // count; the source is then written just once.
  static const std::string path = writeSource("quarnel-bench-cle.asm", commentLabelEquSource(lines));
  runSource(state, path, lines, false);
}
BENCHMARK(BM_CommentsLabelsEqu50k)->Unit(benchmark::kMillisecond);

// 20 000 labels, each referenced before and after its definition: the
// symbol table must keep this linear.
void BM_TwentyThousandLabels(benchmark::State& state) {
  constexpr int labels = 20000;
  static const std::string path = [] {
    std::string text;
    for (int i = 0; i < labels; ++i) text += ":LABEL" + std::to_string(i) + "\n* body\n";
    return writeSource("quarnel-bench-labels.asm", text);
  }();
  // Each label adds two lines, its own and a "* body" line, which makes 40 000.
  runSource(state, path, 2 * labels, false);
}
BENCHMARK(BM_TwentyThousandLabels)->Unit(benchmark::kMillisecond);

// 24 000 instructions among comments and labels: blocks of sixteen, fifteen
// of two nibbles and a jump of three, forward or back to a block's label, so
// that the output just fits the image.
std::string instructionMixSource(int& lines) {
  static const char* const statements[] = {
      "A=0     A", "RTN", "A=A+B   A", "B=B-1   A", "P=      5", "RTNSC", "C=A     A", "A=B     A",
      "RTI", "ASL     A", "A=C     A", "C=B     A", "ABEX    A", "A=-A    A", "RTNCC",
  };
  constexpr int blocks = 1500;
  std::string text;
  // Counted along with each appended line end, so the total follows the block layout: 1500 blocks
  // of 18 lines and the closing label make 27 001.
  lines = 0;
  for (int block = 0; block < blocks; ++block) {
    text += ":L" + std::to_string(block) + "\n* block " + std::to_string(block) + "\n";
    lines += 2;
    for (const char* statement : statements) {
      text += std::string("         ") + statement + "   remark\n";
      ++lines;
    }
    // Block 0 jumps forward to L1, a label not yet defined when the jump is read; block 1 jumps
    // back to its own L1. Both ways of resolving a label are thus timed.
    text += block % 2 ? "         GONC    L" + std::to_string(block) + "\n"
                      : "         GOC     L" + std::to_string(block + 1) + "\n";
    ++lines;
  }
  text += ":L" + std::to_string(blocks) + "\n";
  ++lines;
  return text;
}

void BM_InstructionMix24k(benchmark::State& state) {
  // Static like the path: the path's initializer fills it on the first call and is skipped later,
  // when a plain local would still be 0.
  static int lines = 0;
  static const std::string path = writeSource("quarnel-bench-mix.asm", instructionMixSource(lines));
  runSource(state, path, lines, true);
}
BENCHMARK(BM_InstructionMix24k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
