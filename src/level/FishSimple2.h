#pragma once

#include "level/FishSimple.h"

namespace gillwick {

// One kind of enemy fish, and a kind apart from FishSimple although it derives from it. Its class
// is its kind: the rule tables, the stage counts and the missions tell kinds apart by exact class,
// so it needs no behaviour of its own.
class FishSimple2 : public FishSimple {
  public:
    ~FishSimple2() override;
};

}  // namespace gillwick
