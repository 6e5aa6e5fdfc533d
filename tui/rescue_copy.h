#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tui/file_writer.h"

namespace tui {

/// Where the rescue copy of one text went.
struct RescueCopy {
  std::string fileName;  ///< the text's file; empty for an untitled text
  std::string copyName;  ///< the copy written; empty when none could be
  std::string reason;    ///< why the last place tried refused it, when none could be
};

/// The directories a rescue copy of the file is tried in, in order: the
/// file's own (the current directory for an untitled text), the user's
/// state directory ($XDG_STATE_HOME/quarnel, else ~/.local/state/quarnel),
/// then $TMPDIR, else /tmp.
std::vector<std::string> rescueDirectories(const std::string& fileName);

/// Writes a rescue copy of a text that cannot be saved the normal way (the
/// program is ending on a signal, or its terminal went away): NAME.save
/// (QUARNEL.save for an untitled text) in the first of rescueDirectories
/// that takes it. The copy is written under a temporary name and takes its
/// own only once complete, so a copy that is there is whole; an existing
/// file is never replaced (NAME.save.1, NAME.save.2, ... instead). The copy
/// has the permission bits of its file, never more (the group's only when
/// it can be given the file's group), and away from the file's directory
/// only the owner's of them; the copy of an untitled text
/// (or of a file that has gone) is readable by its owner only. A name too
/// long for the endings is cut to fit the system's limit of a name. The
/// state directory is made, readable by its owner only, when missing.
RescueCopy writeRescueCopy(const std::string& fileName, const std::vector<std::string_view>& blocks,
                           FileWriter& writer);
RescueCopy writeRescueCopy(const std::string& fileName,
                           const std::vector<std::string_view>& blocks);

/// The line the program prints on standard error about the copy, once the
/// terminal is the user's again.
std::string rescueReport(const RescueCopy& copy);

}  // namespace tui
