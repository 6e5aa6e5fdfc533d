#pragma once

#include <cstdint>

#include "tui/data_record.h"
#include "tui/editor_dialog.h"

namespace tui {

class TDialog;

/// The history lists of the two fields (the numbers the classic editor
/// gives them, so that other dialogs keep away from them).
constexpr std::uint16_t findHistoryId = 10;
constexpr std::uint16_t replaceHistoryId = 11;
/// The longest text the fields take.
constexpr std::size_t findTextLength = 80;

/// The "Find" dialog: "~T~ext to find" with its history, the check boxes
/// "~C~ase sensitive" and "~W~hole words only", "O~K~" and "Cancel".
/// Centred, the text field focused. Data: the text, the boxes.
TDialog* createFindDialog();
/// The "Replace" dialog: the same plus "~N~ew text" with its history and the
/// boxes "~P~rompt on replace" and "~R~eplace all". Data: the text, the new
/// text, the boxes.
TDialog* createReplaceDialog();

/// The dialogs' data from the editor's arguments (the options become the
/// boxes' bits), and back.
DataRecord findDialogRecord(const EditorDialogArgs& args);
DataRecord replaceDialogRecord(const EditorDialogArgs& args);
void readFindDialogRecord(const DataRecord& record, EditorDialogArgs& args);
void readReplaceDialogRecord(const DataRecord& record, EditorDialogArgs& args);

}  // namespace tui
