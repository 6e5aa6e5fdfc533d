#include "asm/error_code.h"

namespace quarnel {
namespace {

// In code order: entry n - 1 is the message of code n.
constexpr std::string_view errorMessages[] = {
    "Instruction inconnue ",
    "Erreur de Syntaxe ",
    "Nom déjà utilisé ",
    "Argument incorrect/absent ",
    "Saut trop long ",
    "Champ incorrect/absent ",
    "Nom Incorrect ",
    "Link incorrect ",
    "RTN/GOYES attendu ",
    "Argument trop long ",
    "Programme trop long ",
    "Trop d'inclusions imbriquées ",
    // The fixed part of the end-of-run message, which names the label.
    "appelé mais pas déclaré!",
    "Fichier objet inclus ",
};

}  // namespace

std::string_view errorMessage(ErrorCode code) {
  return errorMessages[static_cast<std::size_t>(code) - 1];
}

}  // namespace quarnel
