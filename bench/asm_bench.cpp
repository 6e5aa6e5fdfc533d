// Assembly throughput over generated sources, in lines per second, with the
// process's peak memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "asm/assembly_run.h"

namespace {

class SilentSink final : public quarnel::MessageSink {
 public:
  void showMessage(const std::string& text) override { last = text; }
  std::string last;
};

std::string writeSource(const std::string& name, const std::string& text) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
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
      case 2: text += "=C" + std::to_string(i) + " #" + std::to_string(i % 4096) + "\n"; break;
      default: text += "\n"; break;
    }
  }
  return text;
}

double peakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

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
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MiB"] = peakMemoryMiB();
  std::remove(object.c_str());
}

void BM_CommentsLabelsEqu50k(benchmark::State& state) {
  constexpr int lines = 50000;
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
  runSource(state, path, 2 * labels, false);
}
BENCHMARK(BM_TwentyThousandLabels)->Unit(benchmark::kMillisecond);

// About 24 000 instructions of every length among comments and labels, with
// forward and backward jumps; the output stays inside the image.
std::string instructionMixSource(int& lines) {
  static const char* const statements[] = {
      "A=0     A", "RTN", "C=A     W", "?A=0    A", "RTNYES", "GOC     L{next}", "A=A+B   A",
      "B=B-1   A", "ST=1    3", "GONC    L{prev}", "D0=A", "RTNSC", "A=DAT0  A", "P=      5",
  };
  std::string text;
  lines = 0;
  int label = 0;
  for (int i = 0; i < 24000; ++i) {
    if (i % 12 == 0) {
      text += ":L" + std::to_string(label++) + "\n* next block\n";
      lines += 2;
    }
    std::string statement = statements[i % std::size(statements)];
    const auto replace = [&](const std::string& key, int value) {
      const std::size_t at = statement.find(key);
      if (at != std::string::npos) statement.replace(at, key.size(), std::to_string(value));
    };
    replace("{next}", label);
    replace("{prev}", label - 1);
    text += "         " + statement + "   remark\n";
    ++lines;
  }
  text += ":L" + std::to_string(label) + "\n";
  ++lines;
  return text;
}

void BM_InstructionMix24k(benchmark::State& state) {
  static int lines = 0;
  static const std::string path = writeSource("quarnel-bench-mix.asm", instructionMixSource(lines));
  runSource(state, path, lines, true);
}
BENCHMARK(BM_InstructionMix24k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
