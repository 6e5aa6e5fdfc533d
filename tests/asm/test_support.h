#pragma once

// Fakes and helpers shared by the assembler's tests.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "asm/assembly_run.h"
#include "asm/error_code.h"
#include "asm/statement.h"

namespace quarnel::testing {

/// A message sink that records every text it is shown.
class RecordingSink final : public MessageSink {
 public:
  void showMessage(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

/// A progress window that records its calls as "open TITLE", "redraw NAME|LINE", "close".
class RecordingProgress final : public ProgressWindow {
 public:
  void open(const ProgressBounds&, const std::string& title) override { events.push_back("open " + title); }
  void redraw(const std::string& name, const std::string& line) override {
    events.push_back("redraw " + name + "|" + line);
  }
  void close() override { events.push_back("close"); }
  std::vector<std::string> events;
};

/// The error codes of the error boxes among the texts, in order (0 for a
/// text that is no error box).
inline std::vector<int> errorCodesOf(const std::vector<std::string>& texts) {
  std::vector<int> codes;
  for (const std::string& text : texts) {
    int code = 0;
    for (int c = 1; c <= 12; ++c) {
      const std::string needle = ": " + std::string(errorMessage(static_cast<ErrorCode>(c))) + "\r";
      if (text.rfind("ERREUR lors de la compilation", 0) == 0 && text.find(needle) != std::string::npos) code = c;
    }
    codes.push_back(code);
  }
  return codes;
}

/// A run in compile-window mode whose image already holds the 26 header
/// digits, fed one line at a time, as runAssembly would.
class LineRunner {
 public:
  LineRunner() : run(settings, sink, progress) { run.emitDigits(std::string(26, '0')); }

  /// Processes one source line; returns the digits it appended.
  std::string line(const std::string& text) {
    const std::size_t before = run.image().digits().size();
    const PaddedText padded(text);
    processLine(run, padded.line());
    run.keepMessageLine();  // the padded copy goes
    return std::string(run.image().digits().substr(before));
  }
  /// Error codes reported so far.
  std::vector<int> errors() const { return errorCodesOf(sink.texts); }

  AssemblySettings settings;
  RecordingSink sink;
  NoProgressWindow progress;
  AssemblyRun run;
};

/// What one statement gives on a fresh run: its digits, or the codes of the
/// errors it reported (digits are then empty).
struct StatementResult {
  std::string digits;
  std::vector<int> errors;
};

inline StatementResult assembleStatement(const std::string& line) {
  LineRunner runner;
  StatementResult result;
  result.digits = runner.line(line);
  result.errors = runner.errors();
  return result;
}

/// One row of a statement table: the digits a statement must give.
struct DigitsCase {
  std::string line;
  std::string digits;
};

/// One row of a statement table: the errors a statement must report.
struct ErrorCase {
  std::string line;
  std::vector<int> errors;
};

inline void expectDigits(const DigitsCase& c) {
  const StatementResult result = assembleStatement(c.line);
  EXPECT_EQ(result.digits, c.digits) << "statement: " << c.line;
  EXPECT_TRUE(result.errors.empty()) << "statement: " << c.line;
}

inline void expectErrors(const ErrorCase& c) {
  const StatementResult result = assembleStatement(c.line);
  EXPECT_EQ(result.errors, c.errors) << "statement: " << c.line;
  EXPECT_EQ(result.digits, "") << "statement: " << c.line;
}

/// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary) << content;
    return file(name);
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Everything a whole run over a source text shows and writes.
struct SourceRun {
  RunOutcome outcome = RunOutcome::Succeeded;
  std::vector<std::string> texts;
  std::string object;  ///< bytes of the object file; empty when none was left
  bool objectExists = false;
};

inline SourceRun assembleSource(const std::string& source, CompileMode mode = CompileMode::CompileToDisk) {
  TempDir dir;
  const std::string sourcePath = dir.write("PROG.ASM", source);
  const std::string objectPath = dir.file("PROG.COD");
  AssemblySettings settings;
  settings.compileMode = mode;
  RecordingSink sink;
  NoProgressWindow progress;
  SourceRun result;
  result.outcome = runAssembly(sourcePath, objectPath, settings, sink, progress);
  result.texts = sink.texts;
  result.objectExists = std::filesystem::exists(objectPath);
  if (result.objectExists) result.object = TempDir::read(objectPath);
  return result;
}

/// Hexadecimal text of bytes, "48 50 ..." in upper case.
inline std::string hexBytes(const std::string& bytes) {
  std::string out;
  char buffer[4];
  for (unsigned char b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X", b);
    if (!out.empty()) out += ' ';
    out += buffer;
  }
  return out;
}

}  // namespace quarnel::testing
