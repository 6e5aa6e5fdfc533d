// quarnel-link's arguments and its progress line.
#include "cli/link_command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/transfer_progress.h"

namespace quarnel::cli {
namespace {

using Command = LinkCommandLine::Command;

TEST(LinkCommandLine, ReadsTheThreeCommandsAndTheirOptions) {
  LinkCommandLine l = parseLinkCommandLine({"send", "A.COD", "B.COD"}, nullptr);
  EXPECT_EQ(l.error, "");
  EXPECT_EQ(l.command, Command::Send);
  EXPECT_EQ(l.port, "/dev/ttyUSB0");
  EXPECT_EQ(l.speed, 9600);
  EXPECT_EQ(l.operands, (std::vector<std::string>{"A.COD", "B.COD"}));

  l = parseLinkCommandLine(
      {"--port", "/dev/ttyS1", "--speed", "2400", "send", "A.COD", "--as", "GAME"}, "/dev/ttyUSB1");
  EXPECT_EQ(l.error, "");
  EXPECT_EQ(l.port, "/dev/ttyS1");
  EXPECT_EQ(l.speed, 2400);
  EXPECT_EQ(l.asName, "GAME");

  l = parseLinkCommandLine({"get", "X", "Y", "-o", "out", "--force"}, "/dev/ttyUSB1");
  EXPECT_EQ(l.error, "");
  EXPECT_EQ(l.command, Command::Get);
  EXPECT_EQ(l.port, "/dev/ttyUSB1");
  EXPECT_EQ(l.outputDirectory, "out");
  EXPECT_TRUE(l.force);

  l = parseLinkCommandLine({"finish", "--speed=1200"}, "");
  EXPECT_EQ(l.error, "");
  EXPECT_EQ(l.command, Command::Finish);
  EXPECT_EQ(l.port, "/dev/ttyUSB0");
  EXPECT_EQ(l.speed, 1200);

  // A file named like an option, after "--".
  l = parseLinkCommandLine({"send", "--", "--odd.cod"}, nullptr);
  EXPECT_EQ(l.operands, std::vector<std::string>{"--odd.cod"});
}

TEST(LinkCommandLine, RefusesWhatCannotBeDone) {
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"send"},
      {"get"},
      {"finish", "X"},
      {"put", "X"},
      {"send", "A", "B", "--as", "X"},
      {"send", "A", "--as"},
      {"send", "A", "--force"},
      {"get", "X", "--as", "Y"},
      {"finish", "-o", "d"},
      {"--speed", "19200", "finish"},
      {"--speed", "96OO", "finish"},
      {"--port", "", "finish"},
      {"--bogus", "finish"},
      {"--force=yes", "get", "X"},
  };
  for (const std::vector<std::string>& arguments : wrong) {
    std::string shown;
    for (const std::string& a : arguments) shown += a + " ";
    EXPECT_NE(parseLinkCommandLine(arguments, nullptr).error, "") << shown;
  }
  EXPECT_TRUE(parseLinkCommandLine({"--help"}, nullptr).help);
  EXPECT_TRUE(parseLinkCommandLine({"--version"}, nullptr).version);
}

TEST(TransferProgress, OneLineRewrittenOnATerminalTheResultAloneIntoAPipe) {
  EXPECT_EQ(TransferProgress::progressText("PROG", 1234, 5000, 2.0),
            "PROG  1234 / 5000 bytes  24 %  617 bytes/s");
  EXPECT_EQ(TransferProgress::progressText("PROG", 10, std::nullopt, 0.0), "PROG  10 bytes");

  auto now = std::chrono::steady_clock::time_point{};
  auto clock = [&] { return now; };
  for (bool terminal : {true, false}) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    TransferProgress progress(out, terminal, "sent", clock);
    progress.fileStarted("PROG", 2000);
    for (int i = 1; i <= 20; ++i) {
      now += std::chrono::milliseconds(50);
      progress.progressed(static_cast<std::uint64_t>(i) * 100);
    }
    progress.fileEnded("PROG", 2000);
    std::fclose(out);
    const std::string text(buffer, size);
    std::free(buffer);
    const std::string result = "PROG: 2000 bytes sent in 1.0 s (2000 bytes/s)\n";
    ASSERT_GE(text.size(), result.size());
    EXPECT_EQ(text.substr(text.size() - result.size()), result);
    if (terminal) {
      // Ten paints a second at most: about half of the twenty updates.
      const auto paints = std::count(text.begin(), text.end(), '\r');
      EXPECT_GE(paints, 10);
      EXPECT_LE(paints, 14);
      EXPECT_NE(text.find("PROG  1000 / 2000 bytes  50 %"), std::string::npos);
    } else {
      EXPECT_EQ(text, result);
    }
  }
}

}  // namespace
}  // namespace quarnel::cli
