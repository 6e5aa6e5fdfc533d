#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

/// True when both names lead to the same file (links followed).
bool sameFile(const std::string& first, const std::string& second);

/// The object file of a compile-to-disk run, written so that neither a failed
/// nor a killed run can destroy anything.
///
/// A regular file (or a new name) gets the object under a temporary name in
/// the same directory, renamed over it in one step: until then the old
/// object stays as it was. A device or pipe (/dev/null, /dev/stdout,
/// /dev/fd/N, a FIFO) is opened by the name given, only when the object is
/// written, never truncated and never removed (a socket, which cannot be
/// opened by name, is written through the descriptor the name stands for). A symbolic link to a
/// regular file is followed on success: the new object replaces the file it leads to, and the link
/// stays. A failed run removes the name given (the link itself, as compilers do), never the file a
/// link leads to.
class ObjectOutput {
 public:
  ObjectOutput() = default;
  ObjectOutput(const ObjectOutput&) = delete;
  ObjectOutput& operator=(const ObjectOutput&) = delete;

  /// Chooses where the object of `name` goes. False when it cannot be
  /// written there (a directory, no such directory, no permission).
  bool prepare(const std::string& name);
  /// The file the object goes to: the name given, or the file a symbolic
  /// link to a regular file leads to.
  const std::string& target() const { return target_; }
  /// True when the target is no regular file (a device or a pipe).
  bool isSpecial() const { return special_; }

  /// Writes the bytes; false when writing, closing or renaming failed (the
  /// temporary file is then gone again).
  bool commit(const std::vector<std::uint8_t>& bytes);
  /// The run failed: an existing object of that name is removed when it is
  /// a regular file, so that an old object never passes for the new one; a
  /// symbolic link given as the name is removed itself, its target stays.
  void discard();

 private:
  bool commitRegular(const std::vector<std::uint8_t>& bytes);
  bool commitSpecial(const std::vector<std::uint8_t>& bytes);
  bool commitThroughLink(const std::vector<std::uint8_t>& bytes);

  std::string name_;
  std::string target_;
  bool special_ = false;
  /// The name is a symbolic link to nothing yet: the object is created
  /// through it.
  bool danglingLink_ = false;
};

}  // namespace quarnel
