// The transfer window of Ctrl-F9 on the memory screen: it shows the object
// and the bytes the other side acknowledged while the transfer's thread
// works, ends by itself when the transfer ends, and Esc cancels with an
// error packet to the calculator.
#include "ide/transfer_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "link/packet.h"
#include "tests/link/memory_line.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/keys.h"
#include "tui/memory_terminal.h"

namespace quarnel {
namespace {

using link::testing::MemoryLine;

class TransferWindowTest : public ::testing::Test {
 protected:
  TransferWindowTest() : terminal(80, 25), app(terminal) { app.Init(); }

  std::string windowRow(int row) { return app.screen().text(20, 17 + row, 40); }

  // A probe that waits (at most a few seconds) for the transfer's end, so
  // that the script does not run out while the thread still works.
  void pushWaitForEnd(const ObjectTransfer& transfer) {
    terminal.pushProbe([&transfer] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!transfer.finished() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }

  tui::MemoryTerminal terminal;
  tui::TApplication app;
};

link::SessionOptions quick() {
  link::SessionOptions options;
  options.timeoutSeconds = 1;
  return options;
}

TEST_F(TransferWindowTest, ShowsTheObjectAndEndsWhenTheCalculatorHasIt) {
  MemoryLine line;
  class Sink final : public link::FileSink {
   public:
    bool open(const std::string&, std::string&) override { return true; }
    bool write(std::string_view b, std::string&) override {
      bytes.append(b);
      return true;
    }
    bool close(bool, std::string&) override { return true; }
    std::string bytes;
  } sink;
  link::Result received;
  std::thread calculator([&] { received = link::Session(line.b(), quick()).receive(sink); });
  const std::string object = "HPHP48-M" + std::string(3000, '\x01');
  ObjectTransfer transfer(line.a(), {"PROG", object}, quick());
  auto* window = new ide::TransferWindow("PROG.COD", transfer);
  std::string shown;
  terminal.pushProbe([&] { shown = windowRow(2) + windowRow(3) + windowRow(4); });
  pushWaitForEnd(transfer);
  EXPECT_EQ(app.deskTop()->ExecView(window), tui::cmOK);
  tui::destroy(window);
  calculator.join();
  EXPECT_NE(shown.find("Envoi de PROG.COD"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Octets envoyés : "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" / 3008"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Echap : annuler"), std::string::npos) << shown;
  EXPECT_TRUE(transfer.result().ok()) << transfer.result().detail;
  EXPECT_EQ(transfer.sent(), 3008u);
  EXPECT_TRUE(received.ok());
  EXPECT_EQ(sink.bytes, object);
  EXPECT_EQ(transferResultText("PROG.COD", 3008, transfer.result()),
            "PROG.COD envoyé à la calculatrice\r(3008 octets)");
}

TEST_F(TransferWindowTest, EscCancelsWithAnErrorPacket) {
  MemoryLine line;  // nobody answers at the other end
  link::SessionOptions options = quick();
  options.timeoutSeconds = 30;
  ObjectTransfer transfer(line.a(), {"PROG", "HPHP48-M"}, options);
  auto* window = new ide::TransferWindow("PROG.COD", transfer);
  terminal.pushKey(tui::kbEsc);
  std::string shown;
  terminal.pushProbe([&] { shown = windowRow(4); });
  pushWaitForEnd(transfer);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(app.deskTop()->ExecView(window), tui::cmOK);
  tui::destroy(window);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_NE(shown.find("Annulation..."), std::string::npos) << shown;
  EXPECT_EQ(transfer.result().failure, link::Failure::Cancelled);
  EXPECT_NE(line.a().written().find("Transfer cancelled"), std::string::npos);
  EXPECT_EQ(transferResultText("PROG.COD", 8, transfer.result()), "Envoi de PROG.COD annulé");
}

}  // namespace
}  // namespace quarnel
