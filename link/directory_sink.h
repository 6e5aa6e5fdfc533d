#pragma once

#include <string>
#include <string_view>

#include "link/session.h"

namespace quarnel::link {

/// Received files written into a directory. A file is written under a
/// temporary name and renamed into place only when the sender has ended
/// it, so a failed transfer leaves nothing half written; an existing file
/// is refused unless overwriting was asked for. A name from the other side
/// is reduced to its last path part ("." and ".." refused).
class DirectorySink final : public FileSink {
 public:
  DirectorySink(std::string directory, bool overwrite);
  ~DirectorySink() override;
  DirectorySink(const DirectorySink&) = delete;
  DirectorySink& operator=(const DirectorySink&) = delete;

  /// The file a name from the other side goes to.
  std::string targetFor(std::string_view name) const;

  bool open(const std::string& name, std::string& reason) override;
  bool write(std::string_view bytes, std::string& reason) override;
  bool close(bool keep, std::string& reason) override;

  /// The last file kept.
  const std::string& lastWritten() const { return lastWritten_; }

 private:
  std::string directory_;
  bool overwrite_;
  int fd_ = -1;
  std::string target_;
  std::string temporary_;
  std::string lastWritten_;
};

}  // namespace quarnel::link
