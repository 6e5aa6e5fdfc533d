#include "tests/fuzz/ide_fuzz_harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ide/ide_application.h"
#include "tests/fuzz/write_guard.h"
#include "tui/clipboard.h"
#include "tui/desktop.h"
#include "tui/edit_window.h"
#include "tui/editor_dialog.h"
#include "tui/file_editor.h"
#include "tui/history_store.h"
#include "tui/terminal.h"
#include "tui/text.h"

namespace quarnel::fuzz {

namespace {

namespace fs = std::filesystem;
using namespace tui;

[[noreturn]] void broken(const std::string& what) {
  guardFileSystem("");  // the fuzzer writes its report of the crash next
  // "ERROR:" makes libFuzzer's -fork mode show the line among its own.
  std::fprintf(stderr, "ERROR: invariant broken: %s\n", what.c_str());
  std::abort();
}

void check(bool holds, const std::string& what) {
  if (!holds) broken(what);
}

// ---------------------------------------------------------------------------
// The scratch directory.

/// One entry prepared in the working directory before every run.
struct Prepared {
  enum Kind { file, directory, symlink, hardLink, fifo } kind;
  std::string name;     // relative to the working directory
  std::string content;  // a file's bytes, a link's target, a hard link's first name
  mode_t mode = 0644;
};

const std::vector<Prepared>& preparedEntries() {
  static const std::vector<Prepared> entries = {
      {Prepared::file, "main.asm",
       "* a program with an include\n=COUNT   10\n:LOOP   C=C-1   A\n        ?C#0    A\n"
       "        GOYES   LOOP\n[inc\n        LC(5)   #12345\n        RTN\n"},
      {Prepared::file, "inc.asm", ":INCL   A=0     A\n        ASC     \"HP\"\n"},
      {Prepared::file, "crlf.asm",
       std::string("* line ends of another system\r\n\tA=0 A\r\n* caf\xE9 \x01\x1A\r\n"
                   "        GOTO    LOOP\r\n:LOOP   RTN",
                   73)},
      {Prepared::file, "bad.asm", "        NOSUCH  A\n        GOTO    NOWHERE\n"},
      {Prepared::file, "empty.asm", ""},
      {Prepared::file, "wide.asm",
       "* 中文 the wide ones, e\xCC\x81 combined\n        ASC     \"é\"\n"},
      {Prepared::file, "long.asm",
       "* " + std::string(300, 'x') + "\n" + std::string(40, '\n') + "        RTN\n"},
      {Prepared::file, "ro.asm", "* read only\n        RTN\n", 0400},
      {Prepared::file, "h1.asm", "* two names, one file\n"},
      {Prepared::hardLink, "h2.asm", "h1.asm"},
      {Prepared::symlink, "link.asm", "main.asm"},
      {Prepared::symlink, "dangling.asm", "gone.asm"},
      {Prepared::file, "OLD.COD", std::string("HPHP48-M\xCC\x2D\xC0\x00\x00\xD8\x45\x23\x01", 17)},
      {Prepared::file, "main.BAK", "* an older main\n"},
      {Prepared::directory, "lib", ""},
      {Prepared::file, "lib/deep.asm", "[..\x2Finc\n        RTN\n"},
      {Prepared::directory, "sub dir", ""},
      {Prepared::file, "sub dir/PROG.ASM", "        A=0     A\n"},
      // Nobody writes to it: opening or including it must not wait.
      {Prepared::fifo, "pipe.asm", ""},
  };
  return entries;
}

// The working directory lies this deep below the root, so that a user who
// climbs with ".." meets the fence (chdir and listings refused) long before
// a save could leave the root.
const char* const workingPath = "d1/d2/d3/d4/d5/d6/d7/d8/work";

struct Sandbox {
  std::string root;  // absolute, without links
  std::string work;
  std::string home;
  std::string tmp;
};

Sandbox* sandbox = nullptr;

void removeSandbox() {
  if (sandbox == nullptr) return;
  guardFileSystem("");
  std::error_code ignored;
  fs::remove_all(sandbox->root, ignored);
}

Sandbox& theSandbox() {
  if (sandbox != nullptr) return *sandbox;
  std::string pattern = (fs::temp_directory_path() / "quarnel-ide-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) broken("no scratch directory");
  sandbox = new Sandbox;
  sandbox->root = fs::canonical(pattern).string();
  sandbox->work = sandbox->root + "/" + workingPath;
  sandbox->home = sandbox->root + "/home";
  sandbox->tmp = sandbox->root + "/tmp";
  std::atexit(removeSandbox);
  // Whatever the program finds in its environment points into the root.
  setenv("HOME", sandbox->home.c_str(), 1);
  setenv("TMPDIR", sandbox->tmp.c_str(), 1);
  setenv("XDG_STATE_HOME", (sandbox->home + "/.local/state").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (sandbox->home + "/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (sandbox->home + "/.local/share").c_str(), 1);
  setenv("XDG_CACHE_HOME", (sandbox->home + "/.cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (sandbox->tmp + "/run").c_str(), 1);
  // "accès au DOS" runs a program that does nothing and ends at once.
  setenv("COMSPEC", "/bin/true", 1);
  setenv("SHELL", "/bin/true", 1);
  // Sending an object to the calculator finds no port (a name in the root
  // that nothing creates): the program says so and goes on.
  setenv("QUARNEL_PORT", (sandbox->root + "/no-serial-port").c_str(), 1);
  allowInterpreter("/bin/true");
  umask(022);
  // The shell's "Type EXIT to return..." goes nowhere; reports go to stderr.
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  return *sandbox;
}

void writeBytes(const std::string& path, const std::string& bytes, mode_t mode) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) broken("cannot prepare " + path);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t n = write(fd, rest.data(), rest.size());
    if (n <= 0) broken("cannot prepare " + path);
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  fchmod(fd, mode);
  close(fd);
}

/// A fixed time on every prepared entry: the dialogs show it.
void settleTime(const std::string& path) {
  const timespec times[2] = {{946684800, 0}, {946684800, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

/// The same scratch tree for every run, the working directory current.
void resetSandbox(const Sandbox& box) {
  guardFileSystem("");
  if (chdir(box.root.c_str()) != 0) broken("cannot enter the scratch directory");
  // Everything goes: a run may have saved a file anywhere under the root.
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(box.root, ignored))
    fs::remove_all(entry.path(), ignored);
  fs::create_directories(box.work);
  fs::create_directories(box.home);
  fs::create_directories(box.tmp);
  for (const Prepared& entry : preparedEntries()) {
    const std::string path = box.work + "/" + entry.name;
    switch (entry.kind) {
      case Prepared::file:
        writeBytes(path, entry.content, entry.mode);
        break;
      case Prepared::directory:
        mkdir(path.c_str(), 0755);
        break;
      case Prepared::symlink:
        symlink(entry.content.c_str(), path.c_str());
        break;
      case Prepared::hardLink:
        link((box.work + "/" + entry.content).c_str(), path.c_str());
        break;
      case Prepared::fifo:
        mkfifo(path.c_str(), 0644);
        break;
    }
  }
  for (const Prepared& entry : preparedEntries()) settleTime(box.work + "/" + entry.name);
  settleTime(box.work);
  if (chdir(box.work.c_str()) != 0) broken("cannot enter the working directory");
}

/// The state the framework keeps between programs, as a fresh process has it.
void resetFramework() {
  TEditor::findStr.clear();
  TEditor::replaceStr.clear();
  TEditor::editorFlags = efBackupFiles | efPromptOnReplace;
  TEditor::clipboard = nullptr;
  TView::commandSetChanged = false;
  historyStore().clear();
  setClipboardText("");
}

// ---------------------------------------------------------------------------
// Texts and files.

/// A text known by its length and hash.
using TextKey = std::pair<std::size_t, std::size_t>;

TextKey keyOf(std::string_view bytes) {
  return {bytes.size(), std::hash<std::string_view>{}(bytes)};
}

std::string readBytes(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char chunk[1 << 16];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;)
    bytes.append(chunk, static_cast<std::size_t>(n));
  close(fd);
  return bytes;
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string_view baseName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

/// NAME.save, NAME.save.1, ...: the emergency copies.
bool isRescueName(std::string_view path) {
  std::string_view name = baseName(path);
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
  if (name.size() < baseName(path).size()) {
    if (name.empty() || name.back() != '.') return false;
    name.remove_suffix(1);
  }
  return endsWith(name, ".save");
}

std::vector<TEditWindow*> editorWindows() {
  std::vector<TEditWindow*> windows;
  TProgram* app = TProgram::application;
  if (app == nullptr || app->closing() || app->deskTop() == nullptr) return windows;
  for (TView* view : app->deskTop()->subviews()) {
    if (auto* window = dynamic_cast<TEditWindow*>(view)) windows.push_back(window);
  }
  return windows;
}

std::string textOf(const TEditWindow& window) {
  const TextBuffer& text = window.editor()->state().buffer();
  std::string bytes(text.before());
  bytes += text.after();
  return bytes;
}

/// One kind of step of the script.
struct Step {
  enum Kind { event, burstEnd, resize, wait, setUp } kind = event;
  TEvent input;
  int a = 0, b = 0;
};

class Run;

/// The terminal of a run: the script's steps, a memory screen, and the
/// clock of the program, which moves only with the script.
class ScriptTerminal : public Terminal {
 public:
  ScriptTerminal(Run& run, std::deque<Step> steps) : run_(run), steps_(std::move(steps)) {}

  bool lost() const { return lost_; }
  std::chrono::steady_clock::time_point now() const { return now_; }

  TPoint size() const override { return size_; }
  bool readEvent(TEvent& event, int waitMs) override;
  bool inputPending() override { return !steps_.empty() && steps_.front().kind == Step::event; }
  /// The program learns here that the terminal went away.
  bool exhausted() const override {
    if (steps_.empty()) lost_ = true;
    return steps_.empty();
  }
  void show(const Screen&) override {}
  void suspend() override { ++suspended_; }
  void resume() override { --suspended_; }
  int suspended() const { return suspended_; }

 private:
  Run& run_;
  std::deque<Step> steps_;
  TPoint size_{80, 25};
  mutable bool lost_ = false;
  int suspended_ = 0;
  std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
};

/// Texts past this size end the input (the run would only get slow).
constexpr std::size_t maxTextBytes = 1 << 19;

class Run {
 public:
  Run(const Sandbox& box, std::deque<Step> steps) : box_(box), terminal_(*this, std::move(steps)) {
    for (const Prepared& entry : preparedEntries()) {
      const std::string rel = std::string(workingPath) + "/" + entry.name;
      prepared_[rel] = &entry;
      if (entry.kind == Prepared::file) {
        originals_[rel] = entry.content;
        originalKeys_.insert(keyOf(entry.content));
      }
    }
    // A hard link's second name holds its first name's bytes.
    for (const Prepared& entry : preparedEntries()) {
      if (entry.kind == Prepared::hardLink)
        originals_[std::string(workingPath) + "/" + entry.name] =
            originals_[std::string(workingPath) + "/" + entry.content];
    }
  }

  void execute() {
    onFileChange([this](const std::string& path) { fileChanging(path); });
    // "accès au DOS" really starts the interpreter a few times a run; after
    // that the system refuses (the environment goes on without it).
    allowForks(3);
    guardFileSystem(box_.root);
    {
      IdeApplication app(terminal_);
      app.settings().linePauseCount = 1;  // the pause's path, not its time
      app.Run();
      if (terminal_.lost()) checkNothingLost();
      checkFiles("when the program ended");
    }
    checkFiles("after the program was destroyed");
    guardFileSystem("");
    onFileChange(nullptr);
    TEditor::clipboard = nullptr;
  }

  /// Before every event: the texts stay within bounds.
  bool textsWithinBounds() {
    std::size_t total = 0;
    for (TEditWindow* window : editorWindows())
      total += window->editor()->state().buffer().length();
    return total <= maxTextBytes;
  }

  void setUp() {
    TProgram::application->SetClock([this] { return terminal_.now(); });
  }

  /// At the end of a burst the program waits for input.
  void burstEnded() {
    // QUARNEL_FUZZ_SHOW=1 prints the screen at every burst's end (to read a finding).
    static const bool show = std::getenv("QUARNEL_FUZZ_SHOW") != nullptr;
    if (show)
      std::fprintf(stderr, "--- end of a burst\n%s",
                   TProgram::application->screen().allText().c_str());
    noteTexts();
    checkEditors();
    checkScreen();
    checkFiles("at the end of a burst");
  }

 private:
  void fileChanging(const std::string& path) {
    if (isRescueName(path) && !terminal_.lost())
      broken("an emergency copy written while the terminal was there: " + path);
    // Whatever is written now can only be a text the program holds now.
    noteTexts();
  }

  void noteTexts() {
    for (TEditWindow* window : editorWindows()) held_.insert(keyOf(textOf(*window)));
  }

  /// The cursor and the selection's anchor of every editor stand on a
  /// character boundary of the text, as its keys and clicks promise.
  void checkEditors() {
    for (TEditWindow* window : editorWindows()) {
      const EditorState& state = window->editor()->state();
      const TextBuffer& buffer = state.buffer();
      const std::string text = textOf(*window);
      for (std::size_t position : {state.cursor(), state.anchor()}) {
        const std::string at = " at " + std::to_string(position) + " of " +
                               std::to_string(text.size()) + " in \"" +
                               window->editor()->fileName() + "\"";
        check(position <= text.size(), "a cursor past the end of the text" + at);
        const std::size_t start = buffer.lineStart(buffer.lineOf(position));
        check(start <= position, "a cursor before the start of its line" + at);
        check(start == 0 || text[start - 1] == '\n' || text[start - 1] == '\r',
              "a line that does not start after a line end" + at);
        std::size_t boundary = start;
        while (boundary < position) boundary = nextChar(text, boundary);
        check(boundary == position, "a cursor inside a character" + at);
        check(position == 0 || position == text.size() || text[position - 1] != '\r' ||
                  text[position] != '\n',
              "a cursor between CR and LF" + at);
      }
    }
  }

  void checkScreen() {
    if (TProgram::application->screen().cursorVisible()) {
      const TPoint cursor = TProgram::application->screen().cursor();
      check(cursor.x >= 0 && cursor.y >= 0 && cursor.x < terminal_.size().x &&
                cursor.y < terminal_.size().y,
            "a visible cursor outside the screen");
    }
    TProgram& app = *TProgram::application;
    const Screen& shown = app.screen();
    const TPoint size = terminal_.size();
    check(shown.width() == size.x && shown.height() == size.y,
          "the screen does not have the terminal's size");
    check(!app.redrawPending(), "the program waits for input with the screen out of date");
    check(terminal_.suspended() == 0, "the terminal was not taken back after the shell");
    Screen fresh(size.x, size.y);
    app.Paint(fresh, TRect(0, 0, size.x, size.y));
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        if (shown.at(x, y) != fresh.at(x, y)) {
          broken("the screen differs from a fresh redraw at column " + std::to_string(x) +
                 ", row " + std::to_string(y) + ":\n  shown: " + shown.rowText(y) +
                 "\n  fresh: " + fresh.rowText(y));
        }
      }
    }
  }

  /// Every entry under the root, relative to it (lstat of each). The
  /// harness's own listings need no fence.
  void scan(const std::string& rel, std::map<std::string, struct stat>& out) {
    guardFileSystem("");
    scanUnder(rel, out);
    guardFileSystem(box_.root);
  }

  void scanUnder(const std::string& rel, std::map<std::string, struct stat>& out) {
    const std::string path = rel.empty() ? box_.root : box_.root + "/" + rel;
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : names) {
      const std::string child = rel.empty() ? name : rel + "/" + name;
      struct stat st {};
      if (lstat((box_.root + "/" + child).c_str(), &st) != 0) continue;
      out[child] = st;
      if (S_ISDIR(st.st_mode)) scanUnder(child, out);
    }
  }

  bool contentAllowed(const std::string& rel, const std::string& bytes) const {
    auto original = originals_.find(rel);
    if (original != originals_.end() && original->second == bytes) return true;
    const TextKey key = keyOf(bytes);
    if (held_.count(key) != 0) return true;
    // A backup keeps a version the file had: a prepared one or a save.
    if (endsWith(rel, ".BAK") && originalKeys_.count(key) != 0) return true;
    // An object written by "Compiler sur Disque".
    return endsWith(rel, ".COD") && bytes.compare(0, 8, "HPHP48-M") == 0;
  }

  void checkFiles(const char* when) {
    std::map<std::string, struct stat> entries;
    scan("", entries);
    for (const auto& [rel, st] : entries) {
      const std::string at = rel + " (" + when + ")";
      if (isRescueName(rel) && !terminal_.lost())
        broken("an emergency copy while the terminal was there: " + at);
      auto prepared = prepared_.find(rel);
      if (prepared != prepared_.end()) {
        const Prepared& entry = *prepared->second;
        if (entry.kind == Prepared::symlink) {
          check(S_ISLNK(st.st_mode), "a symbolic link was replaced: " + at);
          std::error_code ec;
          check(fs::read_symlink(box_.root + "/" + rel, ec) == entry.content,
                "a symbolic link points elsewhere: " + at);
        }
        if (entry.kind == Prepared::directory)
          check(S_ISDIR(st.st_mode), "a directory was replaced: " + at);
        if (entry.kind == Prepared::fifo) check(S_ISFIFO(st.st_mode), "a FIFO was replaced: " + at);
      }
      if (!S_ISREG(st.st_mode)) continue;
      const Seen seen{st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
                      st.st_ctim.tv_nsec};
      auto known = checked_.find(rel);
      if (known != checked_.end() && known->second == seen) continue;
      const std::string bytes = readBytes(box_.root + "/" + rel);
      check(contentAllowed(rel, bytes),
            "a file holds neither its old bytes nor a text the program held: " + at);
      checked_[rel] = seen;
    }
    for (const auto& [rel, entry] : prepared_) {
      if (entry->kind == Prepared::directory || entry->kind == Prepared::fifo ||
          endsWith(rel, ".COD"))
        continue;
      check(entries.count(rel) != 0, "a prepared file is gone: " + rel + " (" + when + ")");
    }
  }

  /// After the terminal went away, every modified text is somewhere on disk.
  void checkNothingLost() {
    std::map<std::string, struct stat> entries;
    scan("", entries);
    std::set<TextKey> onDisk;
    for (const auto& [rel, st] : entries) {
      if (S_ISREG(st.st_mode)) onDisk.insert(keyOf(readBytes(box_.root + "/" + rel)));
    }
    IdeApplication* app = dynamic_cast<IdeApplication*>(TProgram::application);
    for (TEditWindow* window : editorWindows()) {
      if (app != nullptr && window == app->clipWindow()) continue;
      if (!window->editor()->modified()) continue;
      if (onDisk.count(keyOf(textOf(*window))) != 0) continue;
      std::string reports;
      if (app != nullptr)
        for (const RescueCopy& copy : app->rescueCopies()) reports += "\n  " + rescueReport(copy);
      broken("a modified text was lost when the terminal went away: \"" +
             window->editor()->fileName() + "\"" + reports);
    }
  }

  struct Seen {
    ino_t ino;
    off_t size;
    time_t sec;
    long nsec;
    long cnsec;
    bool operator==(const Seen& o) const {
      return ino == o.ino && size == o.size && sec == o.sec && nsec == o.nsec && cnsec == o.cnsec;
    }
  };

  const Sandbox& box_;
  ScriptTerminal terminal_;
  std::map<std::string, const Prepared*> prepared_;
  std::map<std::string, std::string> originals_;
  std::set<TextKey> originalKeys_;
  std::set<TextKey> held_;
  std::map<std::string, Seen> checked_;
};

bool ScriptTerminal::readEvent(TEvent& event, int) {
  if (!steps_.empty() && !run_.textsWithinBounds()) steps_.clear();
  while (!steps_.empty()) {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    switch (step.kind) {
      case Step::event:
        now_ += std::chrono::milliseconds(1);
        event = step.input;
        return true;
      case Step::burstEnd:
        run_.burstEnded();
        return false;
      case Step::resize:
        size_ = {step.a, step.b};
        return false;
      case Step::wait:
        now_ += std::chrono::milliseconds(step.a);
        return false;
      case Step::setUp:
        run_.setUp();
        break;
    }
  }
  lost_ = true;
  return false;
}

// ---------------------------------------------------------------------------
// The decoder: one input byte chooses what comes next, the bytes after it
// say which key, where, how large.

class Decoder {
 public:
  Decoder(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::deque<Step> decode();

 private:
  bool more() const { return at_ < size_; }
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  void push(const TEvent& e) {
    Step s;
    s.input = e;
    steps_.push_back(s);
  }
  void pushMark(Step::Kind kind, int a = 0, int b = 0) {
    Step s;
    s.kind = kind;
    s.a = a;
    s.b = b;
    steps_.push_back(s);
  }
  void typeChar(char32_t c);
  void typeText(std::string_view text);
  void functionKey();
  void altKey(char32_t c);
  void ctrlKey(int letter);
  void mouse();

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::deque<Step> steps_;
  int width_ = 80;
  int height_ = 25;
};

// The number of steps a script may hold.
constexpr std::size_t maxSteps = 40000;

/// Typed text never holds a slash or a backslash, so that no name the user
/// types leads out of the working directory, and never a small v, so that
/// no name the user types is that of an emergency copy (".save").
char32_t typeable(char32_t c) {
  if (c == U'/') return U'-';
  if (c == U'\\') return U'_';
  if (c == U'v') return U'V';
  return c;
}

void Decoder::typeChar(char32_t c) { push(makeCharEvent(typeable(c))); }

void Decoder::typeText(std::string_view text) {
  for (char c : text) typeChar(static_cast<unsigned char>(c));
}

void Decoder::functionKey() {
  static const std::uint16_t plain[] = {kbF1, kbF2, kbF3, kbF4,  kbF5,  kbF6,
                                        kbF7, kbF8, kbF9, kbF10, kbF11, kbF12};
  static const std::uint16_t shifted[] = {kbShiftF1, kbShiftF2,  kbShiftF3,  kbShiftF4,
                                          kbShiftF5, kbShiftF6,  kbShiftF7,  kbShiftF8,
                                          kbShiftF9, kbShiftF10, kbShiftF11, kbShiftF12};
  static const std::uint16_t control[] = {kbCtrlF1, kbCtrlF2,  kbCtrlF3,  kbCtrlF4,
                                          kbCtrlF5, kbCtrlF6,  kbCtrlF7,  kbCtrlF8,
                                          kbCtrlF9, kbCtrlF10, kbCtrlF11, kbCtrlF12};
  static const std::uint16_t alt[] = {kbAltF1, kbAltF2, kbAltF3, kbAltF4,  kbAltF5,  kbAltF6,
                                      kbAltF7, kbAltF8, kbAltF9, kbAltF10, kbAltF11, kbAltF12};
  const std::uint8_t b = next();
  const int n = b % 12;
  switch ((b / 12) % 4) {
    case 0:
      push(makeKeyEvent(plain[n]));
      break;
    case 1:
      push(makeKeyEvent(shifted[n], kbShift));
      break;
    case 2:
      push(makeKeyEvent(control[n], kbCtrlShift));
      break;
    default:
      push(makeKeyEvent(alt[n], kbAltShift));
      break;
  }
}

void Decoder::altKey(char32_t c) {
  const std::uint16_t code = altCode(c);
  TEvent e = code != 0 ? makeKeyEvent(code) : makeCharEvent(c);
  e.keyDown.shift |= kbAltShift;
  push(e);
}

void Decoder::ctrlKey(int letter) {
  // As the terminal reads them: Ctrl-H, I, J and M are Backspace, Tab and Enter.
  const char32_t c = static_cast<char32_t>(letter);
  if (c == 8 || c == 9 || c == 13) return push(makeCharEvent(c));
  if (c == 10) return push(makeCharEvent(13));
  TEvent e = makeCharEvent(c);
  e.keyDown.shift = kbCtrlShift;
  push(e);
}

void Decoder::mouse() {
  const std::uint8_t kind = next();
  const TPoint where{next() % width_, next() % height_};
  const std::uint8_t shift = (kind & 0x80) != 0 ? kbShift : 0;
  auto make = [&](std::uint16_t what, std::uint8_t buttons) {
    return makeMouseEvent(what, where, buttons, shift);
  };
  switch (kind % 8) {
    case 0:  // a click
      push(make(evMouseDown, mbLeftButton));
      push(make(evMouseUp, 0));
      break;
    case 1:
      push(make(evMouseDown, mbLeftButton));
      break;
    case 2:
      push(make(evMouseMove, mbLeftButton));
      break;  // a drag
    case 3:
      push(make(evMouseUp, 0));
      break;
    case 4: {  // a double click
      TEvent down = make(evMouseDown, mbLeftButton);
      push(down);
      push(make(evMouseUp, 0));
      down.mouse.doubleClick = true;
      push(down);
      push(make(evMouseUp, 0));
      break;
    }
    case 5:
    case 6: {
      TEvent e = make(evMouseWheel, 0);
      e.mouse.wheel = kind % 8 == 5 ? -1 : 1;
      push(e);
      break;
    }
    default:
      push(make(evMouseDown, mbRightButton));
      push(make(evMouseUp, 0));
      break;
  }
}

std::deque<Step> Decoder::decode() {
  static const std::uint16_t commonKeys[] = {kbEnter, kbEsc,   kbTab,      kbBack, kbUp,   kbDown,
                                             kbLeft,  kbRight, kbHome,     kbEnd,  kbPgUp, kbPgDn,
                                             kbDel,   kbIns,   kbShiftTab, kbF10};
  struct Key {
    std::uint16_t code;
    std::uint8_t shift;
  };
  static const Key selectionKeys[] = {
      {kbUp, kbShift},       {kbDown, kbShift},        {kbLeft, kbShift},
      {kbRight, kbShift},    {kbHome, kbShift},        {kbEnd, kbShift},
      {kbPgUp, kbShift},     {kbPgDn, kbShift},        {kbCtrlLeft, 0},
      {kbCtrlRight, 0},      {kbCtrlHome, 0},          {kbCtrlEnd, 0},
      {kbCtrlPgUp, 0},       {kbCtrlPgDn, 0},          {kbShiftIns, kbShift},
      {kbShiftDel, kbShift}, {kbCtrlIns, kbCtrlShift}, {kbCtrlDel, kbCtrlShift},
      {kbCtrlLeft, kbShift}, {kbCtrlRight, kbShift},
  };
  static const char32_t otherChars[] = {
      U'é', U'è', U'à',  U'ç',  U'ù',  U'ô', U'ß',      U'ü',      U'€',      U'░',      U'═',
      U'║', U'■', U'中', U'文', U'あ', U'😀', U'\u0301', U'\u200B', U'\uFEFF', U'\u00A0', U'\uFFFD',
      0x7F, 0x1B, 0x01,  0x1A,  0x00,  0xE9, 0x10FFFF,  0xD800,    U'\u2028', U'ﾊ'};
  static const char* const names[] = {
      "main.asm", "inc.asm",  "crlf.asm",     "bad.asm", "empty.asm", "wide.asm",
      "long.asm", "ro.asm",   "h1.asm",       "h2.asm",  "link.asm",  "dangling.asm",
      "OLD.COD",  "lib",      "sub dir",      "..",      "*.asm*",    "new.asm",
      "PROG.ASM", "main.BAK", "QUARTEMP.$$$", "pipe.asm"};
  static const char* const lines[] = {"        A=0     A\r",
                                      "[inc\r",
                                      "[[OLD.COD 10\r",
                                      ":L1     GOTO    L1\r",
                                      "=K      5\r",
                                      "        LC(5)   #12345\r",
                                      "        ASC     \"HP\"\r",
                                      "        GOTO    NOWHERE\r",
                                      "[main\r",
                                      "[lib\r",
                                      "[pipe\r",
                                      "\t\tRTN\r"};
  static const char menus[] = "FERVCA";
  static const char* const items[] = {"NOSACDQP", "ACPOME", "CRS", "RZMCSPFL", "CD", "D"};
  pushMark(Step::setUp);
  while (more() && steps_.size() < maxSteps) {
    const std::uint8_t op = next();
    if (op < 0x5F) {
      typeChar(static_cast<char32_t>(0x20 + op));
    } else if (op < 0x6F) {
      push(makeKeyEvent(commonKeys[op - 0x5F]));
    } else if (op < 0x83) {
      const Key& k = selectionKeys[op - 0x6F];
      push(makeKeyEvent(k.code, k.shift));
    } else if (op < 0x90) {
      functionKey();
    } else if (op < 0x98) {
      const std::uint8_t b = next() % 40;
      altKey(b < 26 ? U'a' + b : b < 36 ? U'0' + (b - 26) : U"-= ."[b - 36]);
    } else if (op < 0xA0) {
      ctrlKey(1 + next() % 26);
    } else if (op < 0xA8) {  // a menu and one of its items
      const std::uint8_t b = next();
      const int menu = b % 6;
      altKey(static_cast<char32_t>(menus[menu] - 'A' + 'a'));
      const std::string_view letters = items[menu];
      typeChar(static_cast<char32_t>(letters[(b / 6) % letters.size()] - 'A' + 'a'));
    } else if (op < 0xC0) {
      mouse();
    } else if (op < 0xC8) {
      pushMark(Step::burstEnd);
    } else if (op < 0xCA) {
      width_ = 1 + next() % 160;
      height_ = 1 + next() % 60;
      pushMark(Step::resize, width_, height_);
    } else if (op < 0xCC) {
      pushMark(Step::wait, 10 * next());
    } else if (op < 0xD8) {
      push(makeCharEvent(otherChars[next() % 32]));
    } else if (op < 0xE4) {
      typeText(names[next() % 22]);
    } else if (op < 0xF0) {
      typeText(lines[next() % 12]);
    } else if (op < 0xFF) {
      // The last steps again: a key held down, a storm of resizes.
      const std::size_t count = 1 + next() % 32;
      const std::size_t last = std::min<std::size_t>(steps_.size() - 1, 1 + op % 4);
      const std::vector<Step> tail(steps_.end() - static_cast<std::ptrdiff_t>(last), steps_.end());
      for (std::size_t i = 0; i < count; ++i)
        for (const Step& s : tail) steps_.push_back(s);
    } else {
      break;  // the terminal goes away now
    }
  }
  pushMark(Step::burstEnd);
  return std::move(steps_);
}

}  // namespace

void runEnvironment(const std::uint8_t* data, std::size_t size) {
  size = std::min(size, maxInputLength);
  Sandbox& box = theSandbox();
  resetSandbox(box);
  resetFramework();
  Run run(box, Decoder(data, size).decode());
  run.execute();
}

}  // namespace quarnel::fuzz
