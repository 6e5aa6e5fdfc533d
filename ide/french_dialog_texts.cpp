/*
 * Fills the text records of the file dialog and the change-directory dialog with French wording.
 * Each function starts from a default record and overwrites fields, so a field it does not set
 * keeps its default. The letters between tildes differ from one another within each record, which
 * a changed label should preserve.
 */
#include "ide/french_dialog_texts.h"

namespace quarnel {

tui::FileDialogTexts frenchFileDialogTexts() {
  tui::FileDialogTexts texts;
  texts.filesLabel = "~F~ichiers";
  texts.openButton = "~O~uvrir";
  texts.okButton = "O~K~";
  texts.replaceButton = "~R~emplacer";
  texts.clearButton = "~D~étruire";
  texts.cancelButton = "Annuler";
  texts.helpButton = "Aide";
  texts.tooManyFiles = "Trop de fichiers.";
  texts.invalidDirectory = "Disque ou répertoire invalide.";
  texts.invalidFileName = "Nom de fichier invalide.";
  texts.directory = "Répertoire";
  // January comes first; the order carries the meaning.
  texts.months = {"Jan", "Fév", "Mar", "Avr", "Mai", "Jun",
                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return texts;
}

tui::ChDirDialogTexts frenchChDirDialogTexts() {
  tui::ChDirDialogTexts texts;
  texts.title = "Changer Répertoire";
  texts.nameLabel = "~N~om répertoire";
  texts.treeLabel = "~A~rbre de répertoires";
  texts.okButton = "O~K~";
  texts.chdirButton = "~C~hdir";
  texts.revertButton = "~R~estaure";
  texts.helpButton = "Aide";
  texts.root = "Disque";
  texts.invalidDirectory = "Répertoire invalide.";
  return texts;
}

}  // namespace quarnel
