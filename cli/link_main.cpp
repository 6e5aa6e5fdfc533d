// quarnel-link: HP48 objects to and from the calculator over a serial line,
// with the calculator's Kermit.
//
//   quarnel-link [--port DEVICE] [--speed BAUD] send FILE... [--as NAME]
//   quarnel-link [--port DEVICE] [--speed BAUD] get NAME... [-o DIR] [--force]
//   quarnel-link [--port DEVICE] [--speed BAUD] finish
//
// Exit status: 0 every file acknowledged, 1 the transfer failed, 2 bad
// arguments or a file or port that cannot be used, 130 interrupted.

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/link_command_line.h"
#include "cli/transfer_progress.h"
#include "link/calculator_files.h"
#include "link/directory_sink.h"
#include "link/serial_port.h"
#include "link/session.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitTransferFailed = 1;
constexpr int exitUsage = 2;
constexpr int exitInterrupted = 130;

volatile std::sig_atomic_t interrupted = 0;

void onSignal(int) { interrupted = 1; }

// Ctrl-C, a hang-up or a kill ends the transfer with an error packet (the
// calculator is not left waiting) and the port's settings put back. The
// handlers do not restart system calls, so a wait ends at once.
void catchSignals() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int usageError(const std::string& text) {
  std::fprintf(stderr, "quarnel-link: %s\n%s", text.c_str(), quarnel::cli::linkUsageText());
  return exitUsage;
}

int inputError(const std::string& text) {
  std::fprintf(stderr, "quarnel-link: %s\n", text.c_str());
  return exitUsage;
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    reason = "cannot be opened";
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    reason = "is a directory";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "cannot be opened";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    reason = "cannot be read";
    return false;
  }
  return true;
}

// Seconds to wait for an answer: 5, or QUARNEL_LINK_TIMEOUT (1 to 60).
int answerTimeout() {
  const char* text = std::getenv("QUARNEL_LINK_TIMEOUT");
  if (text == nullptr) return 5;
  const int seconds = std::atoi(text);
  return seconds >= 1 && seconds <= 60 ? seconds : 5;
}

std::string failureText(const quarnel::link::Result& result) {
  using quarnel::link::Failure;
  switch (result.failure) {
    case Failure::None:
      return "";
    case Failure::NoAnswer:
      return "no answer from the other side after every retry; is the calculator connected "
             "and waiting (RECV or SERVER) at the same speed?";
    case Failure::RemoteError:
      return "the other side stopped the transfer: " + result.detail;
    case Failure::LineError:
      return "the line failed: " + result.detail;
    case Failure::FileError:
      return result.detail;
    case Failure::Refused:
      return "the other side refused " + result.detail;
    case Failure::Cancelled:
      return "cancelled; the other side was told with an error packet";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quarnel;
  using Command = cli::LinkCommandLine::Command;
  const cli::LinkCommandLine line = cli::parseLinkCommandLine(
      std::vector<std::string>(argv + 1, argv + argc), std::getenv("QUARNEL_PORT"));
  if (line.help) {
    std::fputs(cli::linkUsageText(), stdout);
    return exitSuccess;
  }
  if (line.version) {
    std::printf("quarnel-link %s\n", QUARNEL_VERSION);
    return exitSuccess;
  }
  if (!line.error.empty()) return usageError(line.error);

  // Everything that can be checked is checked before the port is opened.
  std::vector<link::OutgoingFile> files;
  if (line.command == Command::Send) {
    for (const std::string& path : line.operands) {
      link::OutgoingFile file;
      std::string reason;
      if (!readWholeFile(path, file.bytes, reason)) return inputError((path + ": ").append(reason));
      file.name = line.asName.empty() ? link::calculatorNameFor(path) : line.asName;
      if (const std::string problem = link::calculatorNameProblem(file.name); !problem.empty()) {
        std::string text = path;
        text += ": the calculator cannot take the name '";
        text += file.name;
        text += "': ";
        text += problem;
        text += " (--as NAME gives another)";
        return inputError(text);
      }
      for (const link::OutgoingFile& earlier : files) {
        if (earlier.name == file.name)
          return inputError(path + ": a second file for the name " += file.name);
      }
      if (!link::isCalculatorObject(file.bytes))
        std::fprintf(stderr,
                     "quarnel-link: warning: %s is not an HP48 object (it does not start with "
                     "HPHP48-): the calculator will store it as a string\n",
                     path.c_str());
      files.push_back(std::move(file));
    }
  }
  link::DirectorySink sink(line.outputDirectory, line.force);
  if (line.command == Command::Get) {
    struct stat info {};
    if (::stat(line.outputDirectory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
      return inputError(line.outputDirectory + ": not a directory");
    for (const std::string& name : line.operands) {
      if (const std::string problem = link::calculatorNameProblem(name); !problem.empty())
        return inputError(("'" + name).append("' is not a calculator name: ").append(problem));
      struct stat existing {};
      if (!line.force && ::lstat(sink.targetFor(name).c_str(), &existing) == 0)
        return inputError(sink.targetFor(name) + " exists (--force replaces it)");
    }
  }

  catchSignals();
  link::SerialPort port;
  std::string reason;
  if (!port.open(line.port, line.speed, reason)) return inputError(reason);

  cli::TransferProgress progress(stderr, ::isatty(STDERR_FILENO) == 1,
                                 line.command == Command::Send ? "sent" : "received");
  link::SessionOptions options;
  options.timeoutSeconds = answerTimeout();
  options.cancelled = [] { return interrupted != 0; };
  link::Session session(port, options, &progress);
  link::Result result;
  switch (line.command) {
    case Command::Send:
      result = session.send(files);
      break;
    case Command::Get:
      result = session.get(line.operands, sink);
      break;
    case Command::Finish:
      result = session.finish();
      break;
    case Command::None:
      break;
  }
  progress.clear();
  port.close();
  if (result.ok()) {
    if (line.command == Command::Finish) std::fprintf(stderr, "the server has ended\n");
    return exitSuccess;
  }
  std::fprintf(stderr, "quarnel-link: %s\n", failureText(result).c_str());
  return result.failure == link::Failure::Cancelled ? exitInterrupted : exitTransferFailed;
}
