#include "asm/assembly_run.h"
#include "asm/encoders.h"

namespace quarnel {

// Not encoded yet: every such mnemonic is reported as unknown.
void encodeFourLetterMnemonic(AssemblyRun& run) { run.reportError(ErrorCode::UnknownInstruction); }

}  // namespace quarnel
