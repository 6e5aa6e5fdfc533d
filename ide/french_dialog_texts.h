#pragma once

#include "tui/file_dialog_texts.h"

namespace quarnel {

/// The French texts of the file dialog ("~F~ichiers", "~O~uvrir",
/// "Annuler", the months "Jan", "Fév", ..., the messages).
tui::FileDialogTexts frenchFileDialogTexts();

/// The French texts of the change-directory dialog ("Changer Répertoire",
/// "~C~hdir", "~R~estaure", the root "Disque", ...).
tui::ChDirDialogTexts frenchChDirDialogTexts();

}  // namespace quarnel
