#pragma once

#include <string>

namespace quarnel {

/// Opens the file for reading (close-on-exec, never as a controlling
/// terminal); returns its descriptor, or -1 when it cannot be opened.
///
/// With `regularOnly` only a regular file is opened: a FIFO, a device, a
/// terminal or a directory, also behind a symbolic link, gives -1. The name
/// is looked at before it is opened, and the opening itself does not wait,
/// so a FIFO put in the file's place meanwhile cannot hold the caller up
/// either; the descriptor returned reads as usual (blocking).
int openForReading(const std::string& name, bool regularOnly);

}  // namespace quarnel
