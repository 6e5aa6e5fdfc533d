#include "asm/assembly_run.h"
#include "asm/encoders.h"

namespace quarnel {

// Not encoded yet: every such mnemonic is reported as unknown.
void encodeJump(AssemblyRun& run) { run.reportError(ErrorCode::UnknownInstruction); }
void encodeTestReturn(AssemblyRun& run) {
  run.awaitingTestReturn = false;
  run.reportError(ErrorCode::UnknownInstruction);
}
void encodeAddressLoad(AssemblyRun& run) { run.reportError(ErrorCode::UnknownInstruction); }
void encodeLoadConstant(AssemblyRun& run) { run.reportError(ErrorCode::UnknownInstruction); }

}  // namespace quarnel
