#include "tui/editor_keys.h"

#include "base/ascii.h"
#include "tui/commands.h"
#include "tui/keys.h"

namespace tui {

namespace {

// In firstKeys keyCode is a complete key code; in the two prefix tables it is a plain capital
// letter, as secondKeyLetter returns it.
struct KeyBinding {
  std::uint16_t keyCode;
  std::uint16_t command;
};

// Expects a capital letter: 'A' gives 1 and 'Q' gives 17.
constexpr std::uint16_t ctrl(char letter) { return static_cast<std::uint16_t>(letter - 'A' + 1); }

// The keys that act alone.
constexpr KeyBinding firstKeys[] = {
    {kbLeft, cmCharLeft},       {kbRight, cmCharRight},      {kbCtrlLeft, cmWordLeft},
    {kbCtrlRight, cmWordRight}, {kbHome, cmLineStart},       {kbEnd, cmLineEnd},
    {kbUp, cmLineUp},           {kbDown, cmLineDown},        {kbPgUp, cmPageUp},
    {kbPgDn, cmPageDown},       {kbCtrlPgUp, cmTextStart},   {kbCtrlPgDn, cmTextEnd},
    {kbCtrlHome, cmWindowTop},  {kbCtrlEnd, cmWindowBottom}, {kbIns, cmInsMode},
    {kbDel, cmDelChar},         {kbBack, cmBackSpace},       {kbEnter, cmNewLine},
    {kbTab, cmInsertTab},       {kbShiftIns, cmPaste},       {kbShiftDel, cmCut},
    {kbCtrlIns, cmCopy},        {kbCtrlDel, cmClear},        {ctrl('A'), cmWordLeft},
    {ctrl('C'), cmPageDown},    {ctrl('D'), cmCharRight},    {ctrl('E'), cmLineUp},
    {ctrl('F'), cmWordRight},   {ctrl('G'), cmDelChar},      {ctrl('H'), cmBackSpace},
    {ctrl('L'), cmSearchAgain}, {ctrl('M'), cmNewLine},      {ctrl('O'), cmIndentMode},
    {ctrl('R'), cmPageUp},      {ctrl('S'), cmCharLeft},     {ctrl('T'), cmDelWord},
    {ctrl('U'), cmUndo},        {ctrl('V'), cmInsMode},      {ctrl('X'), cmLineDown},
    {ctrl('Y'), cmDelLine},
};

// Ctrl-Q and a letter.
constexpr KeyBinding quickKeys[] = {
    {'A', cmReplace},  {'C', cmTextEnd},   {'D', cmLineEnd},   {'F', cmFind},
    {'H', cmDelStart}, {'R', cmTextStart}, {'S', cmLineStart}, {'Y', cmDelEnd},
};

// Ctrl-K and a letter.
constexpr KeyBinding blockKeys[] = {
    {'B', cmStartSelect}, {'C', cmPaste}, {'H', cmHideSelect}, {'K', cmCopy}, {'Y', cmCut},
};

template <std::size_t N>
std::uint16_t lookUp(const KeyBinding (&map)[N], std::uint16_t keyCode) {
  // The first match wins, and 0 means no binding, so no table entry may use 0 as its command.
  for (const KeyBinding& b : map) {
    if (b.keyCode == keyCode) return b.command;
  }
  return 0;
}

/// The letter of the second key of a pair: typed plainly or with Ctrl held.
std::uint16_t secondKeyLetter(const TEvent& event) {
  std::uint16_t code = event.keyDown.keyCode;
  if (code >= 1 && code <= 26) return static_cast<std::uint16_t>('A' + code - 1);
  const char32_t c = quarnel::asciiUpperCase(event.keyDown.charCode);
  return c >= 'A' && c <= 'Z' ? static_cast<std::uint16_t>(c) : 0;
}

}  // namespace

std::uint16_t EditorKeyMap::Translate(const TEvent& event) {
  if (map_ != Map::First) {
    const std::uint16_t letter = secondKeyLetter(event);
    const Map map = map_;
    map_ = Map::First;
    // An unknown character or Ctrl letter is used up with its prefix, so
    // it never types a stray character; any other key (a function key,
    // Enter, Esc, an Alt key) ends the prefix and then counts as itself,
    // so that no command is lost.
    const std::uint16_t code = event.keyDown.keyCode;
    if (letter != 0 || (code >= 1 && code <= 26) || event.keyDown.charCode >= 32) {
      const std::uint16_t command =
          map == Map::Quick ? lookUp(quickKeys, letter) : lookUp(blockKeys, letter);
      return command != 0 ? command : static_cast<std::uint16_t>(cmKeyUsed);
    }
  }
  const std::uint16_t code = event.keyDown.keyCode;
  if (code == ctrl('Q')) {
    map_ = Map::Quick;
    return cmKeyUsed;
  }
  if (code == ctrl('K')) {
    map_ = Map::Block;
    return cmKeyUsed;
  }
  return lookUp(firstKeys, code);
}

// Since it tests commands, the arrow keys and their Ctrl-letter equivalents get the same answer. A
// new cursor command has to be listed here as well as in a key table, or it counts as no movement.
bool EditorKeyMap::IsMovement(std::uint16_t command) {
  switch (command) {
    case cmCharLeft:
    case cmCharRight:
    case cmWordLeft:
    case cmWordRight:
    case cmLineStart:
    case cmLineEnd:
    case cmLineUp:
    case cmLineDown:
    case cmPageUp:
    case cmPageDown:
    case cmTextStart:
    case cmTextEnd:
    case cmWindowTop:
    case cmWindowBottom:
      return true;
    default:
      return false;
  }
}

}  // namespace tui
