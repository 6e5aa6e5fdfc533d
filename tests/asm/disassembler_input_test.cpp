/*
 * Feeds hand-written bytes to the two readers that come before the disassembler. readObjectBytes
 * gets binary objects, broken ones and then good ones; readHexText gets digits typed as text. Both
 * return a DisassemblyInput: when valid is set, its digits and firstAddress are what disassemble
 * takes, and otherwise message tells in French what is wrong.
 */
#include "asm/disassembler_input.h"

#include <gtest/gtest.h>

#include <string>

#include "asm/disassembler.h"

namespace quarnel {
namespace {

using namespace std::string_literals;

// "HPHP48-M", the prolog 02DCC and the length field 5: an empty code object.
const std::string header = "HPHP48-M"s;
// Each byte holds two digits, low half first: CC 2D 50 00 00 reads CCD20 then 50000, the prolog
// and the length with their lowest digit first, sharing the byte 50. The s suffix keeps the zero
// bytes, where a plain literal would end.
const std::string emptyObject = header + "\xCC\x2D\x50\x00\x00"s;

struct BrokenObject {
  std::string what;
  std::string bytes;
  std::string message;
};

TEST(DisassemblerInput, BrokenObjectsAreRefusedWithAMessage) {
  // The length counts its own five digits but not the prolog. A length of 8 thus asks for three
  // body digits, and the one byte after the field gives only two.
  const BrokenObject cases[] = {
      {"empty file", "", "Ce fichier n'est pas un objet HP48 : l'en-tête HPHP48-M manque"},
      {"header cut short", "HPHP48",
       "Ce fichier n'est pas un objet HP48 : l'en-tête HPHP48-M manque"},
      {"a source", "  RTN\n  NOP3\n",
       "Ce fichier n'est pas un objet HP48 : l'en-tête HPHP48-M manque"},
      {"header only", header, "Objet tronqué : le prologue ou le champ de longueur manque"},
      {"length cut short", header + "\xCC\x2D\x50\x00"s,
       "Objet tronqué : le prologue ou le champ de longueur manque"},
      {"another prolog", header + "\x9C\x2A\x50\x00\x00"s,
       "Ce fichier ne contient pas un objet de code (prologue 02DCC attendu)"},
      {"length below its own field", header + "\xCC\x2D\x40\x00\x00"s,
       "Champ de longueur incorrect : 4 quartets, moins que le champ lui-même"},
      {"length past the end", header + "\xCC\x2D\x90\x00\x00"s,
       "Le champ de longueur (9 quartets) dépasse la fin du fichier"},
      {"length past the end by one digit", header + "\xCC\x2D\x80\x00\x00\x01"s,
       "Le champ de longueur (8 quartets) dépasse la fin du fichier"},
      {"a byte after the object", emptyObject + "\x00"s,
       "Octets en trop après la fin de l'objet de code"},
      {"odd tail not zero", header + "\xCC\x2D\x60\x00\x00\x11"s,
       "Le dernier demi-octet après l'objet de code n'est pas nul"},
  };
  for (const BrokenObject& c : cases) {
    const DisassemblyInput input = readObjectBytes(c.bytes);
    EXPECT_FALSE(input.valid) << c.what;
    EXPECT_EQ(input.message, c.message) << c.what;
  }
}

TEST(DisassemblerInput, ObjectsGiveTheirBodyFromAddress26) {
  const DisassemblyInput empty = readObjectBytes(emptyObject);
  ASSERT_TRUE(empty.valid);
  EXPECT_EQ(empty.digits, "");
  // 16 digits of header, 5 of prolog and 5 of length come before the body, hence 26.
  EXPECT_EQ(empty.firstAddress, 26u);
  EXPECT_EQ(disassemble(empty.digits, empty.firstAddress), "");
  // A=0 A and RTN: the length 9, two bytes of body.
  const DisassemblyInput two = readObjectBytes(header + "\xCC\x2D\x90\x00\x00\x0D\x10"s);
  ASSERT_TRUE(two.valid) << two.message;
  // 9 - 5 leaves four digits, and the bytes 0D 10 read D001.
  EXPECT_EQ(two.digits, "D001");
  // One digit of body: the high half of the last byte is 0.
  const DisassemblyInput odd = readObjectBytes(header + "\xCC\x2D\x60\x00\x00\x01"s);
  ASSERT_TRUE(odd.valid) << odd.message;
  EXPECT_EQ(odd.digits, "1");
}

TEST(DisassemblerInput, HexTextTakesDigitsOfEitherCaseBetweenBlanks) {
  const DisassemblyInput input = readHexText(" 6fff\r\n 01\t8A0\n");
  ASSERT_TRUE(input.valid);
  EXPECT_EQ(input.digits, "6FFF018A0");
  EXPECT_EQ(input.firstAddress, 0u);
  EXPECT_EQ(readHexText("01\n0G").message,
            "Caractère « G » qui n'est pas un chiffre hexadécimal, ligne 2");
  EXPECT_EQ(readHexText("#01").message,
            "Caractère « # » qui n'est pas un chiffre hexadécimal, ligne 1");
  EXPECT_EQ(readHexText("0\x01").message,
            "Caractère « \\x01 » qui n'est pas un chiffre hexadécimal, ligne 1");
  // Empty text is valid, whereas an empty object file is refused.
  EXPECT_TRUE(readHexText("").valid);
}

}  // namespace
}  // namespace quarnel
