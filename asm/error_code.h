#pragma once

#include <cstdint>
#include <string_view>

namespace quarnel {

/// The numbered assembly errors. Every message ends with one blank, except
/// the fixed part of the undefined-label message.
enum class ErrorCode : std::uint8_t {
  UnknownInstruction = 1,   ///< "Instruction inconnue "
  SyntaxError = 2,          ///< "Erreur de Syntaxe "
  NameAlreadyUsed = 3,      ///< "Nom déjà utilisé "
  BadArgument = 4,          ///< "Argument incorrect/absent "
  JumpTooLong = 5,          ///< "Saut trop long "
  BadField = 6,             ///< "Champ incorrect/absent "
  BadName = 7,              ///< "Nom Incorrect "
  BadLink = 8,              ///< "Link incorrect "
  TestReturnExpected = 9,   ///< "RTN/GOYES attendu "
  ArgumentTooLong = 10,     ///< "Argument trop long "
  // Our own additions, reported the same way as the ten above.
  ProgramTooLong = 11,      ///< the output would pass the image's capacity
  IncludesTooDeep = 12,     ///< source includes nested beyond the limit
  UndefinedLabel = 13,      ///< a label referenced but never defined (end of the run)
  IncludesObjectFile = 14,  ///< an include names the object file being written
};

/// The French message of an error code, with its trailing blank.
std::string_view errorMessage(ErrorCode code);

}  // namespace quarnel
