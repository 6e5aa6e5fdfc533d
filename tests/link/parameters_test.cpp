// Send-Init fields and their negotiation.
#include "link/parameters.h"

#include <gtest/gtest.h>

#include "link/characters.h"

namespace quarnel::link {
namespace {

TEST(InitParameters, OursOfferWhatTheCalculatorTakes) {
  const std::string data = encodeInit(calculatorParameters(7));
  // MAXL 94, TIME 7, no padding, CR, '#', 'Y', block check 3, no repeats,
  // no capabilities.
  EXPECT_EQ(data, std::string({toChar(94), toChar(7), toChar(0), '@', toChar(13), '#', 'Y', '3',
                               ' ', toChar(0)}));
  const InitParameters back = decodeInit(data);
  EXPECT_EQ(back.maxLength, 94);
  EXPECT_EQ(back.timeout, 7);
  EXPECT_EQ(back.endOfLine, 13);
  EXPECT_EQ(back.eighthBitPrefix, 'Y');
  EXPECT_EQ(back.checkType, 3);
}

TEST(InitParameters, FieldsLeftOutTakeTheProtocolDefaults) {
  const InitParameters p = decodeInit(std::string({toChar(40), toChar(9)}));
  EXPECT_EQ(p.maxLength, 40);
  EXPECT_EQ(p.timeout, 9);
  EXPECT_EQ(p.endOfLine, 13);
  EXPECT_EQ(p.controlPrefix, '#');
  EXPECT_EQ(p.eighthBitPrefix, 'N');
  EXPECT_EQ(p.checkType, 1);
  // An empty Send-Init (or acknowledgement): 80-character packets.
  EXPECT_EQ(decodeInit("").maxLength, 80);
  // A length out of range is not believed.
  EXPECT_EQ(decodeInit(std::string(1, toChar(95))).maxLength, 80);
}

TEST(Negotiation, ComesDownToWhatTheOtherSideOffers) {
  struct Case {
    int theirCheck;
    char theirEighthBit;
    int theirLength;
    CheckType check;
    char eighthBit;
    int sendLength;
  };
  const Case cases[] = {
      {3, 'Y', 94, CheckType::Crc16, 0, 94}, {1, 'Y', 94, CheckType::Sum6, 0, 94},
      {2, 'N', 94, CheckType::Sum6, 0, 94},  {3, '&', 90, CheckType::Crc16, '&', 90},
      {3, 'N', 50, CheckType::Crc16, 0, 50}, {3, '#', 94, CheckType::Crc16, 0, 94},
  };
  const InitParameters ours = calculatorParameters(5);
  for (const Case& c : cases) {
    InitParameters theirs = ours;
    theirs.checkType = c.theirCheck;
    theirs.eighthBitPrefix = c.theirEighthBit;
    theirs.maxLength = c.theirLength;
    const InitParameters decoded = decodeInit(encodeInit(theirs));
    const Agreement a = negotiate(ours, decoded);
    EXPECT_EQ(a.check, c.check) << c.theirCheck;
    EXPECT_EQ(a.sending.eighthBit, c.eighthBit) << c.theirEighthBit;
    EXPECT_EQ(a.receiving.eighthBit, c.eighthBit) << c.theirEighthBit;
    EXPECT_EQ(a.sendLength, c.sendLength);
    // A receiver answers with the block check it will use.
    EXPECT_EQ(answerTo(ours, decoded).checkType, c.check == CheckType::Crc16 ? 3 : 1);
  }
}

TEST(Negotiation, EachSideDecodesWithTheOthersControlPrefixAndFramesForTheOther) {
  InitParameters theirs = calculatorParameters(5);
  theirs.controlPrefix = '~';
  theirs.endOfLine = 10;
  theirs.padCount = 2;
  theirs.padChar = 0;
  const Agreement a = negotiate(calculatorParameters(5), decodeInit(encodeInit(theirs)));
  EXPECT_EQ(a.sending.control, '#');
  EXPECT_EQ(a.receiving.control, '~');
  EXPECT_EQ(a.framing.endOfLine, 10);
  EXPECT_EQ(a.framing.padCount, 2);
}

}  // namespace
}  // namespace quarnel::link
