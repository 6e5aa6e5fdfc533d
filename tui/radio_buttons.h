#pragma once

#include "tui/cluster.h"

namespace tui {

/// Buttons of which exactly one is pressed: the value is its index.
/// Moving with the arrows presses the button moved to. Drawn as " (•) text".
class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;

  bool Mark(int item) const override;
  void Press(int item) override;
  void MovedTo(int item) override;
  void SetData(const DataRecord& record, std::size_t at) override;
  using TCluster::SetData;
  void Draw() override;
};

}  // namespace tui
