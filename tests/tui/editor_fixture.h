#pragma once

// An editor window on the desktop of a memory-screen application, driven by
// scripted keys and mouse events, with the editor's questions answered by a
// script instead of a screen.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/tui/marked_text.h"
#include "tests/tui/test_app.h"
#include "tui/edit_window.h"
#include "tui/editor_dialog.h"
#include "tui/file_editor.h"
#include "tui/text.h"

namespace tui::test {

/// The events of a key script: plain characters are typed (UTF-8), a name in
/// angle brackets is a key: "<Left>", "<S-Left>" (with Shift), "<^Left>"
/// (Ctrl), "<S-^Left>", "<^K>" (Ctrl with a letter), "<Enter>", "<Tab>" ...
inline std::vector<TEvent> keyScript(const std::string& script) {
  static const std::map<std::string, std::uint16_t> names = {
      {"Left", kbLeft},      {"Right", kbRight},      {"Up", kbUp},          {"Down", kbDown},
      {"Home", kbHome},      {"End", kbEnd},          {"PgUp", kbPgUp},      {"PgDn", kbPgDn},
      {"^Left", kbCtrlLeft}, {"^Right", kbCtrlRight}, {"^Home", kbCtrlHome}, {"^End", kbCtrlEnd},
      {"^PgUp", kbCtrlPgUp}, {"^PgDn", kbCtrlPgDn},   {"Ins", kbIns},        {"Del", kbDel},
      {"Back", kbBack},      {"Enter", kbEnter},      {"Tab", kbTab},        {"^Ins", kbCtrlIns},
      {"S-Ins", kbShiftIns}, {"^Del", kbCtrlDel},     {"S-Del", kbShiftDel}, {"Esc", kbEsc},
  };
  std::vector<TEvent> events;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] == '<') {
      const std::size_t end = script.find('>', i);
      std::string name = script.substr(i + 1, end - i - 1);
      i = end + 1;
      std::uint8_t shift = 0;
      if (name.size() > 2 && name.compare(0, 2, "S-") == 0 && name != "S-Ins" && name != "S-Del") {
        shift = kbLeftShift;
        name = name.substr(2);
      }
      if (name.size() == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z') {
        events.push_back(makeKeyEvent(ctrlCode(static_cast<char32_t>(name[1])), kbCtrlShift));
        continue;
      }
      auto found = names.find(name);
      EXPECT_NE(found, names.end()) << "unknown key <" << name << ">";
      if (found != names.end()) events.push_back(makeKeyEvent(found->second, shift));
      continue;
    }
    std::size_t next = i + 1;
    while (next < script.size() && (static_cast<unsigned char>(script[next]) & 0xC0) == 0x80)
      ++next;
    for (char32_t c : decodeUtf8(script.substr(i, next - i))) events.push_back(makeCharEvent(c));
    i = next;
  }
  return events;
}

/// One question or report an editor made, and what it was told.
struct Asked {
  EditorDialogKind kind;
  EditorDialogArgs args;
};

struct EditorFixture {
  MemoryTerminal terminal{80, 25};
  TestApp app{terminal};
  TEditWindow* window = nullptr;
  TFileEditor* editor = nullptr;
  std::vector<Asked> asked;
  /// Answers given in turn; cmCancel once they run out. A dialog (edFind,
  /// edReplace, edSaveAs) also takes its fields from `dialogAnswers`.
  std::deque<std::uint16_t> answers;
  std::deque<EditorDialogArgs> dialogAnswers;

  explicit EditorFixture(const std::string& fileName = "", TRect bounds = TRect(0, 0, 0, 0)) {
    TEditor::clipboard = nullptr;
    TEditor::findStr.clear();
    TEditor::replaceStr.clear();
    TEditor::editorFlags = efBackupFiles | efPromptOnReplace;
    EditorDialog = [this](EditorDialogKind kind, EditorDialogArgs& args) {
      asked.push_back({kind, args});
      if ((kind == edFind || kind == edReplace || kind == edSaveAs) && !dialogAnswers.empty()) {
        args = dialogAnswers.front();
        dialogAnswers.pop_front();
      }
      if (answers.empty()) return static_cast<std::uint16_t>(cmCancel);
      const std::uint16_t answer = answers.front();
      answers.pop_front();
      return answer;
    };
    if (bounds.a.x == bounds.b.x) bounds = app.deskTop()->GetExtent();
    window = new TEditWindow(bounds, fileName, 1);
    editor = window->editor();
    if (window->Valid(cmValid)) {
      app.deskTop()->Insert(window);
    } else {
      destroy(window);
      window = nullptr;
      editor = nullptr;
    }
  }
  ~EditorFixture() {
    EditorDialog = defEditorDialog;
    TEditor::clipboard = nullptr;
  }
  EditorFixture(const EditorFixture&) = delete;
  EditorFixture& operator=(const EditorFixture&) = delete;

  /// Loads the text written with "|" at the cursor and "^" at the anchor of
  /// a selection (texts that hold neither character).
  void load(std::string marked, TEditor* into = nullptr) {
    if (into == nullptr) into = editor;
    const MarkedText m = unmark(std::move(marked));
    ASSERT_TRUE(into->SetText(m.text));
    into->SetSelect(m.anchor, m.cursor);
  }
  /// The text with "|" at the cursor and "^" at the anchor.
  static std::string show(const TEditor& e) {
    const EditorState& s = e.state();
    return mark(s.buffer().text(), s.anchor(), s.cursor());
  }
  std::string show() const { return show(*editor); }

  /// Sends the key script and runs the loop until it is used up.
  void press(const std::string& script) {
    for (const TEvent& e : keyScript(script)) terminal.push(e);
    app.Run();
  }
  void push(const TEvent& e) { terminal.push(e); }
  void run() { app.Run(); }
  /// A point of the editor's text area on the screen.
  TPoint at(int x, int y) const { return editor->MakeGlobal(TPoint{x, y}); }
  /// Row y of the screen, freshly painted.
  std::string row(int y) {
    app.Redraw();
    return app.screen().rowText(y);
  }
  std::string screenText(int x, int y, int width) {
    app.Redraw();
    return app.screen().text(x, y, width);
  }
  /// Columns of row y of the editor's area, freshly painted.
  std::string editorRow(int y, int width = -1) {
    app.Redraw();
    const TPoint p = at(0, y);
    return app.screen().text(p.x, p.y, width < 0 ? editor->size().x : width);
  }
  std::vector<std::uint8_t> editorColours(int y, int width) {
    app.Redraw();
    const TPoint p = at(0, y);
    return app.screen().attributes(p.x, p.y, width);
  }
  std::vector<EditorDialogKind> kinds() const {
    std::vector<EditorDialogKind> k;
    for (const Asked& a : asked) k.push_back(a.kind);
    return k;
  }
};

}  // namespace tui::test
