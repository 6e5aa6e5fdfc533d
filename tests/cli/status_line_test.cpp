/*
 * Checks the text a StatusLine writes to a plain file and to a terminal. The fixture gives it an
 * in-memory stream and a clock that reads now_; the tests open the line, feed it states through
 * lines(), close it and compare the bytes written. Time passes only when a test or lines() adds to
 * now_, so the moments of repainting are exact. start() must come first, since the other helpers
 * use the stream and the object it creates.
 */
#include "cli/status_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quarnel::cli {
namespace {

using namespace std::chrono_literals;

// A status line writing into memory, with a clock the test moves.
class StatusLineTest : public ::testing::Test {
 protected:
  void start(bool terminal) {
    out_ = open_memstream(&buffer_, &size_);
    status_ = std::make_unique<StatusLine>(out_, terminal, [this] { return now_; });
  }
  void TearDown() override {
    // The status line goes before the stream it was given. The buffer is freed last, because
    // fclose still flushes into it.
    status_.reset();
    if (out_) std::fclose(out_);
    std::free(buffer_);
  }
  std::string written() {
    // A memory stream brings buffer_ and size_ up to date only on a flush or a close.
    std::fflush(out_);
    return std::string(buffer_, size_);
  }
  void lines(int from, int to, const std::string& name = "PROG.ASM") {
    for (int i = from; i <= to; ++i) {
      status_->redraw(name, "Ligne actuelle numero " + std::to_string(i));
      now_ += 1ms;
    }
  }

  std::chrono::steady_clock::time_point now_{};
  std::unique_ptr<StatusLine> status_;

 private:
  std::FILE* out_ = nullptr;
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
};

const ProgressBounds bounds{20, 16, 60, 22};

TEST_F(StatusLineTest, IntoAFileOnlyTheFirstAndTheLastStates) {
  start(false);
  status_->open(bounds, "Compilation...");
  lines(1, 1000);
  // A nested open: its states and its close add no text, and the last line comes from the outer
  // window.
  status_->open(bounds, "Compilation...");
  lines(1, 5, "LIB.asm");
  status_->close();
  lines(1001, 1200);
  status_->close();
  EXPECT_EQ(written(),
            "Compilation de PROG.ASM: Ligne actuelle numero 1\n"
            "Compilation de PROG.ASM: Ligne actuelle numero 1200\n");
}

TEST_F(StatusLineTest, IntoAFileAOneLineSourceGivesOneLine) {
  start(false);
  status_->open(bounds, "Compilation...");
  lines(1, 1);
  status_->close();
  EXPECT_EQ(written(), "Compilation de PROG.ASM: Ligne actuelle numero 1\n");
}

TEST_F(StatusLineTest, OnATerminalOneLineIsRewrittenAFewTimesASecond) {
  start(true);
  status_->open(bounds, "Compilation...");
  lines(1, 600);  // 600 ms: painted at 0, 250 and 500 ms
  // State 600 came at 599 ms, between two paints, so it is the close that shows it.
  status_->close();
  EXPECT_EQ(written(),
            "\rCompilation de PROG.ASM: Ligne actuelle numero 1"
            "\rCompilation de PROG.ASM: Ligne actuelle numero 251"
            "\rCompilation de PROG.ASM: Ligne actuelle numero 501"
            "\rCompilation de PROG.ASM: Ligne actuelle numero 600\n");
}

TEST_F(StatusLineTest, OnATerminalAShorterStateBlanksTheRestAndClearMakesRoom) {
  start(true);
  status_->open(bounds, "Compilation...");
  lines(1, 1, "LONGNAME.ASM");
  // One second is past the repaint interval, so the next state is painted. Its name is 7
  // characters shorter, hence the 7 blanks expected after it.
  now_ += 1s;
  lines(2, 2, "A.asm");
  status_->clear();
  const std::string before = written();
  lines(3, 3, "A.asm");  // painted at once after a clear
  status_->close();
  EXPECT_EQ(before,
            "\rCompilation de LONGNAME.ASM: Ligne actuelle numero 1"
            "\rCompilation de A.asm: Ligne actuelle numero 2       "
            "\r" +
                std::string(45, ' ') + "\r");
  EXPECT_EQ(written().substr(before.size()),
            "\rCompilation de A.asm: Ligne actuelle numero 3"
            "\rCompilation de A.asm: Ligne actuelle numero 3\n");
}

}  // namespace
}  // namespace quarnel::cli
