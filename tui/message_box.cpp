/*
 * Builds a modal dialog from a text and option bits, runs it through the running program and hands
 * back the command that ended it. MessageBox only works out a centred rectangle; MessageBoxRect
 * does the rest. Without a program both return cmCancel.
 */
#include "tui/message_box.h"

#include <vector>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/static_text.h"

namespace tui {

namespace {

// Indexed by the low two bits of the options, so the order must match mfWarning to mfConfirmation.
constexpr std::string_view titles[] = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
  std::uint16_t flag;
  std::string_view title;
  std::uint16_t command;
};
// Table order sets both the placing and the default button, whatever order the flags were combined
// in.
constexpr ButtonKind buttonKinds[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

constexpr int buttonWidth = 10;
constexpr int buttonGap = 2;

}  // namespace

std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t options) {
  TProgram* app = TProgram::application;
  if (app == nullptr) return cmCancel;
  auto* dialog = new TDialog(bounds, titles[options & 0x3]);
  int w = bounds.width();
  int h = bounds.height();
  dialog->Insert(new TStaticText(TRect(3, 2, w - 2, h - 3), text));
  std::vector<const ButtonKind*> kinds;
  for (const ButtonKind& kind : buttonKinds) {
    if ((options & kind.flag) != 0) kinds.push_back(&kind);
  }
  auto count = static_cast<int>(kinds.size());
  // The max keeps the total at 0, not -2, when no button is asked for. Two buttons take 22
  // columns, so in a 40-wide box they start at column 9.
  int total = count * buttonWidth + std::max(count - 1, 0) * buttonGap;
  int x = (w - total) / 2;
  for (int i = 0; i < count; ++i) {
    const ButtonKind& kind = *kinds[static_cast<std::size_t>(i)];
    dialog->Insert(new TButton(TRect(x, h - 3, x + buttonWidth, h - 1), kind.title, kind.command,
                               i == 0 ? bfDefault : bfNormal));
    x += buttonWidth + buttonGap;
  }
  if (app->ValidView(dialog) == nullptr) return cmCancel;
  std::uint16_t result = app->ExecView(dialog);
  // The result is already copied, so the dialog can go.
  destroy(dialog);
  return result;
}

std::uint16_t MessageBox(std::string_view text, std::uint16_t options) {
  TProgram* app = TProgram::application;
  if (app == nullptr) return cmCancel;
  constexpr int width = 40;
  constexpr int height = 9;
  TRect area = app->GetExtent();
  if (app->deskTop() != nullptr) area = app->deskTop()->GetBounds();
  int x = area.a.x + (area.width() - width) / 2;
  int y = area.a.y + (area.height() - height) / 2;
  return MessageBoxRect(TRect(x, y, x + width, y + height), text, options);
}

}  // namespace tui
