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

/// The longest ending a copy's name gets after its file's name.
constexpr std::size_t longestEnding = sizeof ".save.99" - 1;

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

/// The file's name as the start of its copy's name, cut (at the start of a
/// UTF-8 character) so that the copy's whole name fits the system's limit
/// of a name: a file's name may take all of it.
std::string copyStem(const std::string& fileName) {
  std::string stem = fileName.empty() ? std::string("QUARNEL") : baseNameOf(fileName);
  if (stem.size() <= NAME_MAX - longestEnding) return stem;
  std::size_t cut = NAME_MAX - longestEnding;
  while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
  stem.resize(cut);
  return stem;
}

/// The permission bits of the copy and the group they let read it.
struct CopyAccess {
  unsigned mode = 0600;  ///< its file's, never more; the owner's alone without a file
  gid_t group = 0;       ///< its file's group, when mode gives the group any right
};

CopyAccess copyAccess(const std::string& fileName) {
  CopyAccess access;
  struct stat st {};
  if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return access;
  access.mode = st.st_mode & 0777;
  access.group = st.st_gid;
  return access;
}

/// Writes the copy into the directory; its name, or empty with the reason.
std::string writeInto(const std::string& directory, const std::string& stem, CopyAccess access,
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
  // The group's bits are for the file's group: a copy that gets another
  // one (the user's own) and cannot be given the file's keeps none.
  unsigned mode = access.mode;
  struct stat st {};
  if ((mode & 0070U) != 0 && ::fstat(fd, &st) == 0 && st.st_gid != access.group &&
      !writer.setOwner(fd, st.st_uid, access.group)) {
    mode &= ~0070U;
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
  const CopyAccess access = copyAccess(fileName);
  const std::string stem = copyStem(fileName);
  const std::string state = stateDirectory();
  const std::vector<std::string> directories = rescueDirectories(fileName);
  for (const std::string& directory : directories) {
    if (!state.empty() && directory == state) makeDirectories(directory);
    // Away from its file's directory (which may keep others out) the copy
    // is readable by its owner alone: $TMPDIR is usually shared.
    CopyAccess here = access;
    if (&directory != &directories.front()) here.mode &= 0700U;
    copy.copyName = writeInto(directory, stem, here, blocks, writer, copy.reason);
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
