#pragma once

#include "ui/PartBase.h"

namespace gillwick {

// A tip window after the first growth: bigger fish are food now. Met when it is closed.
class GrowPart : public PartBase {
  public:
    ~GrowPart() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DeleteAll() override;

    void OnDestroyAttention();
};

}  // namespace gillwick
