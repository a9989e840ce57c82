#pragma once

#include "ui/PartBase.h"

namespace gillwick {

// A tip window about the growth bar: meals fill it and a full bar grows the fish. Met when it
// is closed.
class ScalePart : public PartBase {
  public:
    ~ScalePart() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DeleteAll() override;

    void OnDestroyAttention();
};

}  // namespace gillwick
