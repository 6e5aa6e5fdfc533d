#include "asm/processor_features.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

#if defined(__x86_64__)
// The compiler's probe is the oracle: the reader's own two questions must
// give the same answers.
TEST(ProcessorFeatures, AgreeWithTheCompilersProbe) {
  __builtin_cpu_init();
  EXPECT_EQ(processorFeatures().avx2, __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(processorFeatures().bmi1, __builtin_cpu_supports("bmi") != 0);
  EXPECT_EQ(processorFeatures().popcnt, __builtin_cpu_supports("popcnt") != 0);
}
#endif

}  // namespace
}  // namespace quarnel
