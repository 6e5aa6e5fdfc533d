// The compile commands of the environment itself, as far as a desktop
// without editor windows reaches: the box for no file, and the host's boxes.

#include "ide/desktop_compile_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/calculator_window.h"
#include "ide/ide_application.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"

namespace quarnel {
namespace {

using namespace tui;

// The default box (40 by 9) centred over the desktop: title row and the
// first two rows of its text.
std::vector<std::string> boxRows(const Screen& s) {
  // The box is 40 wide on an 80-column screen, so it starts at column (80 - 40) / 2 = 20. Its text
  // starts three columns further in, at 23, and is 35 columns wide. The title is on row 8 and the
  // text starts on row 10, below a blank row.
  return {s.text(20, 8, 40), s.text(23, 10, 35), s.text(23, 11, 35)};
}

TEST(DesktopCompileHost, NoEditorWindowMeansNoFileToCompile) {
  struct Case {
    bool calculator;
    std::uint16_t command;
  };
  // The calculator is a window without an editor, so it must give the same answer as an empty
  // desktop, whichever of the two commands is sent.
  const Case cases[] = {{false, cmCompileWindow},
                        {false, cmCompileToDisk},
                        {true, cmCompileWindow},
                        {true, cmCompileToDisk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "calculator " << c.calculator << " command " << c.command);
    MemoryTerminal terminal(80, 25);
    terminal.pushKey(kbEnter);
    IdeApplication app(terminal);
    if (c.calculator) app.showCalculator();
    std::vector<std::string> box;
    // The queue order matters: the command opens a modal box, the probe reads the screen while
    // that box waits, and Enter then closes it.
    terminal.push(makeMessageEvent(evCommand, c.command));
    terminal.pushProbe([&] { box = boxRows(app.screen()); });
    terminal.pushKey(kbEnter);
    app.Run();
    EXPECT_EQ(box, (std::vector<std::string>{"╔═[■]════════ Information ═════════════╗",
                                             "Aucun fichier a compiler           ",
                                             "                                   "}));
    EXPECT_EQ(app.settings().compileMode, CompileMode::CompileWindow);
    EXPECT_EQ(app.settings().linePauseCount, 40000);
  }
}

TEST(DesktopCompileHost, BoxesOfBothKindsAndNoFileWindow) {
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);
  IdeApplication app(terminal);
  // One host serves the whole test, so the change from None to Calculator shows that it looks up
  // the current window at each call.
  DesktopCompileHost host(*app.deskTop(), nullptr);
  EXPECT_EQ(host.currentWindow().kind, WindowKind::None);
  app.showCalculator();
  EXPECT_EQ(host.currentWindow().kind, WindowKind::Calculator);
  EXPECT_EQ(host.currentWindow().editor, nullptr);
  EXPECT_FALSE(host.showFileLine("INC.asm", 2));

  std::vector<std::string> error;
  terminal.pushProbe([&] { error = boxRows(app.screen()); });
  terminal.pushKey(kbEnter);
  // The carriage return starts a new row. The first part is 34 columns long, so it fits the
  // 35-column row with one blank left.
  host.showBox("ERREUR survenue pendant l'écriture\rde QUARTEMP.$$$", BoxKind::Error);
  EXPECT_EQ(error, (std::vector<std::string>{"╔═[■]═══════════ Error ════════════════╗",
                                             "ERREUR survenue pendant l'écriture ",
                                             "de QUARTEMP.$$$                    "}));
}

}  // namespace
}  // namespace quarnel
