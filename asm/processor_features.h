#pragma once

namespace quarnel {

/// The vector instructions beyond SSE2 that the reader may use, as the
/// processor and the operating system offer them.
struct ProcessorFeatures {
  bool avx2 = false;  ///< AVX2, with the system saving the 256-bit registers
  bool bmi1 = false;
  bool popcnt = false;
};

/// Asked of the processor once, on the first call: two questions (cpuid) and
/// the system's register state (xgetbv). The compiler's own probe, which
/// asks some ten questions at every start whether or not they are needed,
/// costs a trap to the hypervisor per question on a virtual machine.
const ProcessorFeatures& processorFeatures();

}  // namespace quarnel
