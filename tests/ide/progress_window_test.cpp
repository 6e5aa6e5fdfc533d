// The progress window on the memory screen: what its interior shows, where
// and in which colours, and one window per source file of a real run.

#include "ide/progress_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/asm/test_support.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"

namespace quarnel {
namespace {

using testing::RecordingSink;
using testing::TempDir;

// Desktop coordinates with the right and bottom edges exclusive, so the window is 40 columns by 6
// rows. The expected rectangles in the tests and in WatchedProgress repeat these numbers and must
// change with them.
constexpr ProgressBounds runBounds{20, 16, 60, 22};

class ProgressWindowTest : public ::testing::Test {
 protected:
  ProgressWindowTest() : terminal(80, 25), app(terminal) { app.Init(); }

  /// Screen rows of the window (the desktop starts on row 1), columns 20 to 59.
  std::vector<std::string> windowRows() {
    std::vector<std::string> rows;
    // Desktop rows 16 to 21 are screen rows 17 to 22, since the desktop starts one row down.
    for (int y = 17; y < 23; ++y) rows.push_back(app.screen().text(20, y, 40));
    return rows;
  }

  // Declared before app, which is constructed on it; members are destroyed in reverse order, so
  // the terminal also outlives the application.
  tui::MemoryTerminal terminal;
  tui::TApplication app;
};

TEST_F(ProgressWindowTest, ShowsTheNameAndTheLineInsideTheFrame) {
  DesktopProgress progress(*app.deskTop());
  progress.open(runBounds, "Compilation...");
  progress.redraw("QUARTEMP.$$$", "Ligne actuelle numero 1");
  // The first state is painted at once: the screen already shows it.
  EXPECT_EQ(windowRows(), (std::vector<std::string>{
                              "╔═[■]═══════ Compilation... ═══════[↑]═╗",
                              "║                                      ║",
                              "║ Compilation de QUARTEMP.$$$          ║",
                              "║ Ligne actuelle numero 1              ║",
                              "║                                      ║",
                              "╚═════════════════════════════════════─┘",
                          }));

  ASSERT_EQ(progress.windows().size(), 1u);
  ide::CompileProgressWindow* window = progress.windows()[0];
  ide::ProgressView* view = window->view();
  EXPECT_EQ(window->GetBounds(), tui::TRect(20, 16, 60, 22));
  EXPECT_EQ(window->title(), "Compilation...");
  EXPECT_EQ(window->number(), 0);
  EXPECT_EQ(view->GetBounds(), tui::TRect(1, 1, 39, 5));
  EXPECT_EQ(view->growMode, tui::gfGrowHiX | tui::gfGrowHiY);
  EXPECT_NE(view->options & tui::ofFramed, 0);

  // Colour index 1 of the window's palette behind, index 3 for the texts.
  const std::uint8_t background = window->MapColor(1);
  const std::uint8_t text = window->MapColor(3);
  ASSERT_NE(background, text);
  const tui::Screen& s = app.screen();
  for (int x = 21; x < 59; ++x) {
    EXPECT_EQ(s.at(x, 18).attr, background) << x;
    EXPECT_EQ(s.at(x, 21).attr, background) << x;
    const std::uint8_t rowColor = x >= 22 && x < 49 ? text : background;
    EXPECT_EQ(s.at(x, 19).attr, rowColor) << x;
    EXPECT_EQ(s.at(x, 20).attr, x >= 22 && x < 45 ? text : background) << x;
  }
}

TEST_F(ProgressWindowTest, ALongNameIsCutAtTheFrame) {
  DesktopProgress progress(*app.deskTop());
  progress.open(runBounds, "Compilation...");
  const std::string name = "UN-NOM-DE-FICHIER-BIEN-TROP-LONG-POUR-LA-FENETRE.ASM";
  progress.redraw(name, "Ligne actuelle numero 65535");
  const std::vector<std::string> rows = windowRows();
  // The interior has 38 columns. The leading blank and "Compilation de " take 16, which leaves 22
  // for the name, up to and including "BIEN".
  EXPECT_EQ(rows[2], "║ Compilation de UN-NOM-DE-FICHIER-BIEN║");
  EXPECT_EQ(rows[3], "║ Ligne actuelle numero 65535          ║");
  EXPECT_EQ(rows[4], "║                                      ║");
  EXPECT_EQ(app.screen().text(60, 19, 2), "░░");  // the shadow and the desktop, not the name
}

TEST_F(ProgressWindowTest, TheLastStateIsPaintedBeforeTheWindowCloses) {
  DesktopProgress progress(*app.deskTop());
  progress.open(runBounds, "Compilation...");
  for (int line = 1; line <= 3; ++line)
    progress.redraw("A.ASM", "Ligne actuelle numero " + std::to_string(line));
  progress.close();
  // Nothing repaints after close(), so the screen still holds the last frame although the window
  // has left the desktop. The 25 columns are the 23 characters of the text with a blank on either
  // side.
  EXPECT_EQ(app.screen().text(21, 20, 25), " Ligne actuelle numero 3 ");
  EXPECT_TRUE(progress.windows().empty());
  // With the background as the frontmost view, no window is left on the desktop.
  EXPECT_EQ(app.deskTop()->first(), app.deskTop()->background());
}

/// Forwards to the desktop's progress windows and logs what stands on the
/// desktop after each call.
class WatchedProgress final : public ProgressWindow {
 public:
  explicit WatchedProgress(tui::TDesktop& desktop) : desktop_(desktop), inner_(desktop) {}
  void open(const ProgressBounds& bounds, const std::string& title) override {
    inner_.open(bounds, title);
    log.push_back("open " + state());
  }
  // Forwards before logging, so the entry describes the desktop after the call. In "INC.asm|Ligne
  // actuelle numero 2 2 front" the first 2 is the source line and the second the number of
  // windows.
  void redraw(const std::string& name, const std::string& line) override {
    inner_.redraw(name, line);
    log.push_back(name + "|" + line + " " + state());
  }
  void close() override {
    inner_.close();
    log.push_back("close " + state());
  }
  std::vector<std::string> log;

 private:
  // The number of progress windows, and whether the newest is in front
  // with the run's bounds and title.
  std::string state() const {
    int count = 0;
    for (tui::TView* v : desktop_.subviews())
      count += dynamic_cast<ide::CompileProgressWindow*>(v) != nullptr;
    std::string text = std::to_string(count);
    if (!inner_.windows().empty()) {
      const ide::CompileProgressWindow* front = inner_.windows().back();
      const bool placed = desktop_.first() == front &&
                          front->GetBounds() == tui::TRect(20, 16, 60, 22) &&
                          front->title() == "Compilation...";
      text += placed ? " front" : " misplaced";
    }
    return text;
  }
  tui::TDesktop& desktop_;
  DesktopProgress inner_;
};

TEST_F(ProgressWindowTest, EachSourceIncludeStacksAWindowClosedAtItsEnd) {
  struct Case {
    std::string what;
    std::string include;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"clean run",
       "GOVLNG 3\r\nGOVLNG 4\r\n",
       {"open 1 front", "QUARTEMP.$$$|Ligne actuelle numero 1 1 front",
        "QUARTEMP.$$$|Ligne actuelle numero 2 1 front", "open 2 front",
        "INC.asm|Ligne actuelle numero 1 2 front", "INC.asm|Ligne actuelle numero 2 2 front",
        "close 1 front", "INC.asm|Ligne actuelle numero 3 1 front", "close 0"}},
      {"error in the include",
       "GOVLNG 3\r\nFOO\r\n",
       {"open 1 front", "QUARTEMP.$$$|Ligne actuelle numero 1 1 front",
        "QUARTEMP.$$$|Ligne actuelle numero 2 1 front", "open 2 front",
        "INC.asm|Ligne actuelle numero 1 2 front", "INC.asm|Ligne actuelle numero 2 2 front",
        "close 1 front", "close 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("QUARTEMP.$$$", "GOVLNG 1\r\n[INC\r\nGOVLNG 2\r\n");
    dir.write("INC.asm", c.include);
    // The run is given relative file names, so it has to work inside the temporary directory. The
    // current directory belongs to the whole process and is put back before the directory object
    // goes out of scope and the next case starts.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    AssemblySettings settings;
    RecordingSink sink;
    // A new object for each case, so that each log starts empty.
    WatchedProgress progress(*app.deskTop());
    runAssembly("QUARTEMP.$$$", "QUARTEMP.COD", settings, sink, progress);
    std::filesystem::current_path(saved);
    EXPECT_EQ(progress.log, c.log);
    // Both cases, with and without the error, send exactly one text to the sink.
    EXPECT_EQ(sink.texts.size(), 1u);
  }
}

}  // namespace
}  // namespace quarnel
