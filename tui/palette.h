#pragma once

#include <cstdint>
#include <string>

namespace tui {

/// A view's palette: entry i (from 1) is an index into the owner's palette;
/// the application's palette holds the attributes themselves.
using TPalette = std::basic_string<std::uint8_t>;

/// Attribute shown for a colour index outside a palette.
constexpr std::uint8_t errorAttribute = 0xCF;
/// Attribute of the cells a shadow falls on (dark grey on black).
constexpr std::uint8_t shadowAttribute = 0x08;

/// The application's colours. Entries 1 to 7: desktop and menus; 8 to 15,
/// 16 to 23 and 24 to 31: blue, cyan and grey windows; 32 to 63: dialogs;
/// 64 to 74, 75 to 85 and 86 to 96: the editor's further colours of the
/// blue, cyan and grey windows (entries 9 to 19 of their palettes).
const TPalette& applicationPalette();

/// Window palettes (19 entries each): 1 frame passive, 2 frame active,
/// 3 frame icons, 4 scroll bar page, 5 scroll bar controls, 6 scroller
/// normal text, 7 scroller selected text, 8 reserved; 9 to 18 the colours an
/// editor's LineColourer gives (the environment colours its sources with
/// them: comment, remark, label, mnemonic, unknown mnemonic, number,
/// hexadecimal digits, quoted text, include, constant), 19 an editor's
/// marked line.
const TPalette& blueWindowPalette();
const TPalette& cyanWindowPalette();
const TPalette& grayWindowPalette();

/// The dialog palette (32 entries): 1 frame passive, 2 frame active,
/// 3 frame icons, 4 scroll bar page, 5 scroll bar controls, 6 static text,
/// 7 to 9 label normal / selected / shortcut, 10 to 15 button normal /
/// default / selected / disabled / shortcut / shadow, 16 to 18 cluster
/// normal / selected / shortcut, 19 to 21 input line normal / selected /
/// arrows, 22 and 23 history arrow and sides, 24 and 25 history scroll bar,
/// 26 to 29 list viewer normal / focused / selected / divider, 30 info
/// pane, 31 cluster disabled, 32 reserved.
const TPalette& dialogPalette();

/// A palette built from its entries.
TPalette makePalette(std::initializer_list<std::uint8_t> entries);

}  // namespace tui
