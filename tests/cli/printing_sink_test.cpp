/*
 * Sources written to a temporary directory are assembled with a PrintingSink whose two streams
 * lead into memory, and the tests compare the exact bytes that each stream received.
 */
#include "cli/printing_sink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "asm/assembly_run.h"
#include "tests/asm/test_support.h"

namespace quarnel::cli {
namespace {

using quarnel::testing::TempDir;

// A FILE* into memory whose text the test reads back.
class MemoryFile {
 public:
  MemoryFile() : file_(open_memstream(&buffer_, &size_)) {}
  ~MemoryFile() {
    // The stream must be closed before its buffer is freed, since closing still flushes into it.
    std::fclose(file_);
    std::free(buffer_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::FILE* file() const { return file_; }
  std::string text() {
    // open_memstream brings the buffer pointer and size up to date only on a flush or close.
    std::fflush(file_);
    return std::string(buffer_, size_);
  }

 private:
  // The buffer and size stand before file_ because members are initialised in declaration order;
  // placed after it, their initialisers would overwrite what open_memstream had stored.
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

struct Printed {
  std::string out;
  std::string diagnostics;
};

// The argument is the path of a source file, not its text.
Printed assemble(const std::string& source) {
  MemoryFile out;
  MemoryFile diagnostics;
  PrintingSink sink(out.file(), diagnostics.file(), nullptr);
  NoProgressWindow progress;
  const AssemblySettings settings{CompileMode::CompileWindow, 0};
  runAssembly(source, "", settings, sink, progress);
  return {out.text(), diagnostics.text()};
}

TEST(PrintingSink, DiagnosticsGiveTheFileItsOwnLineTheCodeAndTheText) {
  TempDir dir;
  const std::string lib = dir.write("LIB.asm", "RTN\nRTN\nA=0 Q\n");
  const std::string main = dir.write("MAIN.ASM", "RTN\n[" + dir.file("LIB") + "\n");
  const Printed printed = assemble(main);
  EXPECT_EQ(printed.diagnostics, lib + ":3: error 6: Champ incorrect/absent \n");
  EXPECT_EQ(printed.out,
            "ERREUR lors de la compilation\nligne 5: Champ incorrect/absent \n--> A=0 Q\n\n");

  const std::string undefined = dir.write("UNDEF.ASM", "RTN\nGOTO NOWHERE\n");
  EXPECT_EQ(assemble(undefined).diagnostics,
            undefined + ":2: error 13: LabelNOWHEREappelé mais pas déclaré!\n");
  EXPECT_EQ(assemble(dir.write("GOOD.ASM", "RTN\n")).diagnostics, "");
}

TEST(PrintingSink, AQuotedLineNeverWritesControlBytes) {
  TempDir dir;
  // Printed raw, ESC [2J would clear a terminal. The bytes 1B, 07 and 82 come out as the UTF-8
  // forms of their code page 437 glyphs: an arrow, a bullet and "é".
  const std::string main = dir.write("MAIN.ASM", "BAD\x1B[2J\x07\x82\n");
  EXPECT_EQ(assemble(main).out,
            "ERREUR lors de la compilation\nligne 1: Instruction inconnue \n--> "
            "BAD\xE2\x86\x90[2J\xE2\x80\xA2\xC3\xA9\n\n");
}

}  // namespace
}  // namespace quarnel::cli
