#include "asm/assembly_run.h"
#include "asm/encoders.h"

namespace quarnel {

// Not handled yet: reported as unknown.
void includeSource(AssemblyRun& run) { run.reportError(ErrorCode::UnknownInstruction); }
void includeObject(AssemblyRun& run) { run.reportError(ErrorCode::UnknownInstruction); }

}  // namespace quarnel
