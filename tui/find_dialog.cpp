/*
 * Builds the Find and Replace dialogs and translates between the editor's arguments and the
 * dialogs' data records. A record lists its values in the order the dialogs insert the fields: the
 * text, for Replace also the new text, then one word of check box bits. The table boxOptions ties
 * each bit to an editor option, so the table, the box captions and the counts 2 and 4 must change
 * together. The create functions only lay out the views; the record functions carry the values in
 * and out.
 */
#include "tui/find_dialog.h"

#include <string>
#include <variant>

#include "tui/button.h"
#include "tui/check_boxes.h"
#include "tui/commands.h"
#include "tui/dialog.h"
#include "tui/history.h"
#include "tui/input_line.h"
#include "tui/label.h"

namespace tui {

namespace {

/// The boxes in the order they are shown: bit i of the boxes' value is
/// option i of this table.
constexpr std::uint16_t boxOptions[] = {efCaseSensitive, efWholeWordsOnly, efPromptOnReplace,
                                        efReplaceAll};

// Find uses the first 2 entries of the table, Replace all 4. With efCaseSensitive and efReplaceAll
// set, count 4 gives 1 | 8 = 9, while count 2 gives just 1.
std::uint32_t boxesOf(std::uint16_t options, int count) {
  std::uint32_t bits = 0;
  for (int i = 0; i < count; ++i) {
    if ((options & boxOptions[i]) != 0) bits |= 1U << i;
  }
  return bits;
}

/// The options the boxes stand for replaced by the boxes' bits; the others
/// kept.
std::uint16_t optionsOf(std::uint32_t bits, int count, std::uint16_t options) {
  for (int i = 0; i < count; ++i) {
    // Cleared before it may be set, so that an unchecked box turns its option off. With count 2
    // the loop never reaches efPromptOnReplace and efReplaceAll.
    options = static_cast<std::uint16_t>(options & ~boxOptions[i]);
    if ((bits & (1U << i)) != 0) options = static_cast<std::uint16_t>(options | boxOptions[i]);
  }
  return options;
}

/// An input line with its label above and its history button beside it.
TInputLine* addField(TDialog* d, int y, int width, std::string_view label, std::uint16_t historyId) {
  auto* line = new TInputLine(TRect(3, y, 3 + width, y + 1), findTextLength);
  d->Insert(line);
  // The size counts the two tildes as well: "~T~ext to find" has 14 characters, so the label runs
  // from column 2 to 16.
  d->Insert(new TLabel(TRect(2, y - 1, 3 + static_cast<int>(label.size()), y), label, line));
  d->Insert(new THistory(TRect(3 + width, y, 6 + width, y + 1), line, historyId));
  return line;
}

void addButtons(TDialog* d, int x, int y) {
  d->Insert(new TButton(TRect(x, y, x + 10, y + 2), "O~K~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(x + 11, y, x + 21, y + 2), "Cancel", cmCancel, bfNormal));
}

// A record that is too short, or holds another type at i, gives an empty string instead of an
// exception.
std::string stringAt(const DataRecord& record, std::size_t i) {
  const auto* s = i < record.size() ? std::get_if<std::string>(&record[i]) : nullptr;
  return s != nullptr ? *s : std::string();
}

std::uint32_t bitsAt(const DataRecord& record, std::size_t i) {
  const auto* v = i < record.size() ? std::get_if<std::uint32_t>(&record[i]) : nullptr;
  return v != nullptr ? *v : 0;
}

}  // namespace

TDialog* createFindDialog() {
  auto* d = new TDialog(TRect(0, 0, 38, 12), "Find");
  d->options = static_cast<std::uint16_t>(d->options | ofCentered);
  TInputLine* text = addField(d, 3, 29, "~T~ext to find", findHistoryId);
  d->Insert(new TCheckBoxes(TRect(3, 5, 35, 7), {"~C~ase sensitive", "~W~hole words only"}));
  addButtons(d, 14, 9);
  // Done after the inserts, because a view inserted later can become the current one.
  text->Select();
  return d;
}

TDialog* createReplaceDialog() {
  auto* d = new TDialog(TRect(0, 0, 40, 16), "Replace");
  d->options = static_cast<std::uint16_t>(d->options | ofCentered);
  TInputLine* text = addField(d, 3, 31, "~T~ext to find", findHistoryId);
  addField(d, 6, 31, "~N~ew text", replaceHistoryId);
  // The captions follow the order of boxOptions, since a box's place decides its bit.
  d->Insert(new TCheckBoxes(TRect(3, 8, 37, 12), {"~C~ase sensitive", "~W~hole words only",
                                                   "~P~rompt on replace", "~R~eplace all"}));
  addButtons(d, 17, 13);
  text->Select();
  return d;
}

DataRecord findDialogRecord(const EditorDialogArgs& args) {
  return {args.find, boxesOf(args.options, 2)};
}

DataRecord replaceDialogRecord(const EditorDialogArgs& args) {
  return {args.find, args.replace, boxesOf(args.options, 4)};
}

void readFindDialogRecord(const DataRecord& record, EditorDialogArgs& args) {
  args.find = stringAt(record, 0);
  // Passing the old options in keeps those that have no box in this dialog.
  args.options = optionsOf(bitsAt(record, 1), 2, args.options);
}

void readReplaceDialogRecord(const DataRecord& record, EditorDialogArgs& args) {
  args.find = stringAt(record, 0);
  args.replace = stringAt(record, 1);
  args.options = optionsOf(bitsAt(record, 2), 4, args.options);
}

}  // namespace tui
