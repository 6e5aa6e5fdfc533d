#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tui {

/// The items and the selected entry of a list box.
struct ListBoxData {
  std::vector<std::string> items;
  int selection = 0;
};

/// One control's share of a dialog's data: the text of an input line, the
/// value of a cluster (a bit per box, or the index of the pressed button),
/// the contents of a list box.
using DataField = std::variant<std::monostate, std::string, std::uint32_t, ListBoxData>;

/// A dialog's data: one field per control that carries data, in the order in
/// which the controls were inserted. Loaded with SetData before the dialog
/// runs and read back with GetData afterwards; a field of the wrong kind is
/// left alone by the control, so a mismatch never corrupts anything.
using DataRecord = std::vector<DataField>;

}  // namespace tui
