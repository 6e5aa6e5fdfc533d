#include "asm/processor_features.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace quarnel {
namespace {

#if defined(__x86_64__)
ProcessorFeatures askProcessor() {
  ProcessorFeatures features;
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid_max(0, nullptr) < 7 || !__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return features;
  features.popcnt = (ecx & bit_POPCNT) != 0;
  const bool avx = (ecx & bit_AVX) != 0;
  bool systemSavesYmm = false;
  if ((ecx & bit_OSXSAVE) != 0) {
    unsigned low = 0;
    unsigned high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    systemSavesYmm = (low & 0x6) == 0x6;  // the XMM and YMM state
  }
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  features.avx2 = avx && systemSavesYmm && (ebx & bit_AVX2) != 0;
  features.bmi1 = (ebx & bit_BMI) != 0;
  return features;
}
#else
ProcessorFeatures askProcessor() { return {}; }
#endif

}  // namespace

const ProcessorFeatures& processorFeatures() {
  static const ProcessorFeatures features = askProcessor();
  return features;
}

}  // namespace quarnel
