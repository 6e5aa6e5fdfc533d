#include "asm/nibble_image.h"

#include <gtest/gtest.h>

#include "asm/encoders.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::TempDir;

// In 20 bits -128 is FFF80, hence 08FFF; higher bits are dropped, so 1 << 20 gives five zeros.
TEST(NibbleImage, FormatAddress5GivesTheLow20BitsLeastSignificantFirst) {
  struct Case {
    std::int32_t value;
    const char* digits;
  };
  const Case cases[] = {
      {5, "50000"},    {0x12345, "54321"}, {-1, "FFFFF"},    {-2, "EFFFF"},
      {-128, "08FFF"}, {1 << 20, "00000"}, {65535, "FFFF0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatAddress5(c.value), c.digits) << c.value;
}

TEST(NibbleImage, DigitHelpers) {
  EXPECT_EQ(hexDigit(0), '0');
  EXPECT_EQ(hexDigit(15), 'F');
  EXPECT_EQ(hexValue('A'), 10u);
  // A lower-case letter gives 0 like any non-digit, so callers cannot tell a bad character from a
  // real zero.
  EXPECT_EQ(hexValue('a'), 0u);
  EXPECT_EQ(hexValue('?'), 0u);
}

// Two digits per character (its byte value), low nibble first.
std::string asciiNibbles(const std::string& text) {
  StatementResult result;
  appendAsciiNibbles(text, result);
  return std::string(result.digits.view());
}

TEST(NibbleImage, AsciiNibblesAreTwoDigitsPerCharacterLowNibbleFirst) {
  EXPECT_EQ(asciiNibbles("HP"), "8405");
  // 130 is negative where char is signed; the digits must still come from the byte value 0x82.
  EXPECT_EQ(asciiNibbles(std::string(1, static_cast<char>(130))), "28");
  EXPECT_EQ(asciiNibbles(""), "");
}

TEST(NibbleImage, AsciiNibblesRefuseMoreThan127Characters) {
  StatementResult fits;
  appendAsciiNibbles(std::string(127, 'A'), fits);
  EXPECT_EQ(fits.digits.size(), 254u);
  EXPECT_FALSE(fits.failed());
  StatementResult tooLong;
  appendAsciiNibbles(std::string(128, 'A'), tooLong);
  EXPECT_EQ(tooLong.digits.size(), 0u);
  ASSERT_EQ(tooLong.errorCount(), 1u);
  EXPECT_EQ(tooLong.error(0), ErrorCode::ArgumentTooLong);
}

TEST(NibbleImage, PatchWritesOnlyCountCharactersOfTheDigits) {
  NibbleImage image;
  image.emitDigits("0000000");
  image.patchDigits(2, 2, "EFFFF");
  image.patchDigits(5, 0, "12345");
  EXPECT_EQ(image.digits(), "00EF000");
  image.patchDigits(6, 5, "12345");  // only position 6 exists
  EXPECT_EQ(image.digits(), "00EF001");
}

TEST(NibbleImage, PackingPutsTheEvenAddressInTheLowHalf) {
  NibbleImage image;
  image.emitDigits("12345");
  // The fifth digit has no partner, so the high half of the last byte stays 0.
  EXPECT_EQ(image.packedBytes(), (std::vector<std::uint8_t>{0x21, 0x43, 0x05}));
}

TEST(NibbleImage, WriteObjectWritesEveryByteAcrossBlockBoundaries) {
  TempDir dir;
  for (std::size_t digits : {27u, 256u, 258u, 50001u}) {
    NibbleImage image;
    image.emitDigits(std::string(digits, 'F'));
    const std::string path = dir.file("out.COD");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(writeObject(image, file));
    // Closing flushes stdio's buffer; reading the file before that could miss its end.
    std::fclose(file);
    const std::string bytes = TempDir::read(path);
    EXPECT_EQ(bytes.size(), (digits + 1) / 2) << digits;
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), digits % 2 ? 0x0F : 0xFF) << digits;
  }
}

TEST(NibbleImage, EmitNeverPassesTheCapacity) {
  NibbleImage image;
  image.emitDigits(std::string(NibbleImage::capacity - 1, '0'));
  EXPECT_TRUE(image.hasRoomFor(1));
  EXPECT_FALSE(image.hasRoomFor(2));
  image.emitDigits("12");
  EXPECT_EQ(image.digits().size(), NibbleImage::capacity);
}

}  // namespace
}  // namespace quarnel
