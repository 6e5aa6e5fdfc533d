#include <gtest/gtest.h>

#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::TempDir;

// golden.asm mixes every family of statements; golden.COD was built from the
// instruction tables by hand (make_golden.py), not by the assembler.
TEST(GoldenProgram, AssemblesByteForByteToTheCheckedInObject) {
  const std::string data = QUARNEL_TEST_DATA;
  const std::string source = TempDir::read(data + "/golden.asm");
  ASSERT_FALSE(source.empty());
  const auto result = testing::assembleSource(source);
  ASSERT_EQ(result.outcome, RunOutcome::Succeeded) << (result.texts.empty() ? "" : result.texts[0]);
  EXPECT_EQ(testing::hexBytes(result.object), testing::hexBytes(TempDir::read(data + "/golden.COD")));
  ASSERT_EQ(result.texts.size(), 1u);
  EXPECT_EQ(result.texts[0],
            "  Compilation(51 lignes): OK\r  Fichier Source: PROG.ASM\r  Fichier Objet:  PROG.COD");
}

}  // namespace
}  // namespace quarnel
