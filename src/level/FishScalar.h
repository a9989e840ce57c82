#pragma once

#include "level/Fish.h"

namespace gillwick {

// One kind of enemy fish. Its class is its kind: the rule tables, the stage counts and the
// missions tell kinds apart by exact class, so it needs no behaviour of its own.
class FishScalar : public Fish {
  public:
    ~FishScalar() override;
};

}  // namespace gillwick
