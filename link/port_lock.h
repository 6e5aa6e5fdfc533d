#pragma once

#include <string>

namespace quarnel::link {

/// The lock other serial programs take on a port: a UUCP lock file
/// (LCK..NAME holding the owner's process id, ten characters and a line
/// end) in the lock directory. A lock file whose process is gone is stale
/// and is taken over.
class PortLock {
 public:
  PortLock() = default;
  ~PortLock() { release(); }
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;

  /// The lock file's name for a device: LCK.. and the device's path below
  /// /dev with its slashes made underscores (LCK..ttyUSB0, LCK..pts_3).
  static std::string lockName(const std::string& devicePath);

  /// Takes the lock of the device in the directory. False when another
  /// living process holds it (reason says which) or the file cannot be
  /// made for another reason than a missing or closed lock directory;
  /// a directory that cannot be written leaves the port unlocked here (the
  /// descriptor's flock still guards it).
  bool acquire(const std::string& devicePath, const std::string& directory, std::string& reason);
  /// Removes the lock file if it is ours.
  void release();
  /// The lock file taken, or empty.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace quarnel::link
