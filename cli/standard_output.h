#pragma once

#include <string>

namespace quarnel::cli {

/// True when the file of that name is the one standard output writes to
/// (`/dev/stdout`, `/dev/fd/1`, the FIFO or file standard output was sent
/// to): the run's messages then go to standard error, so that they do not
/// mix with the object's bytes. /dev/null as both is not counted: the
/// messages stay where the user sent them.
bool namesStandardOutput(const std::string& name);

}  // namespace quarnel::cli
