#include "tui/rescue_copy.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tui/file_save.h"

namespace tui {

namespace {

/// Rescue copies of one name in one directory: NAME.save, then .1 to .99.
constexpr int maxCopiesOfAName = 100;

std::string joinPath(const std::string& directory, const std::string& name) {
  return directory.empty() || directory.back() == '/' ? directory + name : directory + "/" + name;
}

/// $XDG_STATE_HOME/quarnel, else ~/.local/state/quarnel; empty when neither
/// is set to an absolute path.
std::string stateDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return joinPath(state, "quarnel");
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return joinPath(home, ".local/state/quarnel");
  return {};
}

/// Makes the directory and its missing parents, readable by the user only.
void makeDirectories(const std::string& directory) {
  for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    const std::string part = directory.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
    if (slash == std::string::npos) return;
  }
}

/// The copy's stem: the file's name (QUARNEL for an untitled text), cut at a
/// character boundary when NAME.save.99 would pass the system's limit on a
/// name, so that a file with a long name still gets its copy.
std::string copyStem(const std::string& fileName) {
  std::string stem = fileName.empty() ? std::string("QUARNEL") : baseNameOf(fileName);
  constexpr std::size_t room = NAME_MAX - (sizeof ".save.99" - 1);
  if (stem.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    stem.resize(cut);
  }
  return stem;
}

/// The permission bits of the copy: those of its file, never more; the
/// owner's alone when there is no file to take them from.
unsigned copyMode(const std::string& fileName) {
  struct stat st {};
  if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0600;
  return st.st_mode & 0777;
}

/// Writes the copy into the directory; its name, or empty with the reason.
std::string writeInto(const std::string& directory, const std::string& stem, unsigned mode,
                      const std::vector<std::string_view>& blocks, FileWriter& writer,
                      std::string& reason) {
  const std::string stemPath = joinPath(directory, stem);
  removeStaleTemporaries(stemPath);
  const std::string temp = temporaryName(stemPath, "save");
  const int fd = writer.createNew(temp);
  if (fd < 0) {
    reason = std::strerror(errno);
    return {};
  }
  bool ok = true;
  for (std::string_view block : blocks) ok = ok && writer.writeAll(fd, block);
  ok = ok && writer.setMode(fd, mode);
  int error = ok ? 0 : errno;
  if (!writer.finish(fd) && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    reason = std::strerror(error);
    writer.remove(temp);
    return {};
  }
  const std::string base = stemPath + ".save";
  for (int attempt = 0; attempt < maxCopiesOfAName; ++attempt) {
    std::string name = attempt == 0 ? base : base + "." + std::to_string(attempt);
    if (writer.renameNew(temp, name)) return name;
    if (errno != EEXIST) break;
  }
  reason = std::strerror(errno);
  writer.remove(temp);
  return {};
}

}  // namespace

std::vector<std::string> rescueDirectories(const std::string& fileName) {
  std::vector<std::string> directories;
  if (fileName.empty()) {
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    directories.push_back(ec ? std::string(".") : current.string());
  } else {
    directories.push_back(directoryOf(fileName));
  }
  const std::string state = stateDirectory();
  if (!state.empty()) directories.push_back(state);
  const char* temporary = std::getenv("TMPDIR");
  directories.emplace_back(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp");
  return directories;
}

RescueCopy writeRescueCopy(const std::string& fileName, const std::vector<std::string_view>& blocks,
                           FileWriter& writer) {
  RescueCopy copy;
  copy.fileName = fileName;
  const unsigned mode = copyMode(fileName);
  const std::string stem = copyStem(fileName);
  const std::string state = stateDirectory();
  for (const std::string& directory : rescueDirectories(fileName)) {
    if (!state.empty() && directory == state) makeDirectories(directory);
    copy.copyName = writeInto(directory, stem, mode, blocks, writer, copy.reason);
    if (!copy.copyName.empty()) {
      copy.reason.clear();
      break;
    }
  }
  return copy;
}

RescueCopy writeRescueCopy(const std::string& fileName,
                           const std::vector<std::string_view>& blocks) {
  FileWriter disk;
  return writeRescueCopy(fileName, blocks, disk);
}

std::string rescueReport(const RescueCopy& copy) {
  const std::string text = copy.fileName.empty() ? std::string("an untitled text")
                                                 : "the unsaved text of " + copy.fileName;
  if (copy.copyName.empty())
    return "quarnel: " + text + " could not be written anywhere: " + copy.reason;
  return "quarnel: " + text + " was written to " + copy.copyName;
}

}  // namespace tui
