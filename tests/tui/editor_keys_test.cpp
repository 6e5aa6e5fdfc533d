/*
 * Feeds key events to an EditorKeyMap and compares the command codes it returns. The map remembers
 * a first key between calls: Ctrl-Q or Ctrl-K yields cmKeyUsed, and the next key is then read as
 * the second of the pair. A table row is therefore a sequence for one map, where order matters,
 * and a result of 0 leaves the key to be handled as typing.
 */
#include "tui/editor_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "tui/commands.h"
#include "tui/keys.h"

namespace tui {
namespace {

TEvent ctrlKey(char letter) {
  return makeKeyEvent(ctrlCode(static_cast<char32_t>(letter)), kbCtrlShift);
}

TEST(EditorKeyMap, TranslatesSingleKeysAndPairs) {
  // Each key gives exactly one result, so both lists of a row have the same length. Ctrl-F alone
  // is cmWordRight but cmFind after Ctrl-Q.
  const struct {
    const char* name;
    std::vector<TEvent> keys;
    std::vector<std::uint16_t> commands;
  } cases[] = {
      {"arrows", {makeKeyEvent(kbLeft), makeKeyEvent(kbCtrlRight)}, {cmCharLeft, cmWordRight}},
      {"window and text ends",
       {makeKeyEvent(kbCtrlHome), makeKeyEvent(kbCtrlEnd), makeKeyEvent(kbCtrlPgUp),
        makeKeyEvent(kbCtrlPgDn)},
       {cmWindowTop, cmWindowBottom, cmTextStart, cmTextEnd}},
      {"WordStar letters",
       {ctrlKey('S'), ctrlKey('D'), ctrlKey('E'), ctrlKey('X'), ctrlKey('A'), ctrlKey('F'),
        ctrlKey('R'), ctrlKey('C'), ctrlKey('G'), ctrlKey('V'), ctrlKey('Y'), ctrlKey('T'),
        ctrlKey('L'), ctrlKey('O'), ctrlKey('U')},
       {cmCharLeft, cmCharRight, cmLineUp, cmLineDown, cmWordLeft, cmWordRight, cmPageUp,
        cmPageDown, cmDelChar, cmInsMode, cmDelLine, cmDelWord, cmSearchAgain, cmIndentMode,
        cmUndo}},
      {"Ctrl-Q pairs, second key plain or with Ctrl",
       {ctrlKey('Q'), makeCharEvent('y'), ctrlKey('Q'), ctrlKey('F'), ctrlKey('Q'),
        makeCharEvent('R')},
       {cmKeyUsed, cmDelEnd, cmKeyUsed, cmFind, cmKeyUsed, cmTextStart}},
      {"Ctrl-K pairs",
       {ctrlKey('K'), makeCharEvent('b'), ctrlKey('K'), makeCharEvent('k')},
       {cmKeyUsed, cmStartSelect, cmKeyUsed, cmCopy}},
      // The second key of a pair that means nothing is used up, never typed.
      {"unknown pair",
       {ctrlKey('K'), makeCharEvent('z'), makeCharEvent('z')},
       {cmKeyUsed, cmKeyUsed, 0}},
      {"clipboard keys",
       {makeKeyEvent(kbShiftDel), makeKeyEvent(kbCtrlIns), makeKeyEvent(kbShiftIns),
        makeKeyEvent(kbCtrlDel)},
       {cmCut, cmCopy, cmPaste, cmClear}},
      {"typed characters are not the map's", {makeCharEvent('a'), makeCharEvent(U'é')}, {0, 0}},
  };
  for (const auto& c : cases) {
    // A new map for each row keeps a half-entered pair from changing the meaning of the next row's
    // first key.
    EditorKeyMap map;
    std::vector<std::uint16_t> got;
    for (const TEvent& key : c.keys) got.push_back(map.Translate(key));
    EXPECT_EQ(got, c.commands) << c.name;
    // Every row ends with its pairs completed, so the map must be waiting for nothing, even after
    // an unknown pair.
    EXPECT_FALSE(map.pending()) << c.name;
  }
}

}  // namespace
}  // namespace tui
