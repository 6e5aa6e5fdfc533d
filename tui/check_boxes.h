#pragma once

#include "tui/cluster.h"

namespace tui {

/// Boxes that are on or off each: item i is bit i of the value. Drawn as
/// " [X] text".
class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;

  bool Mark(int item) const override;
  void Press(int item) override;
  void Draw() override;
};

}  // namespace tui
