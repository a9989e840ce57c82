#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Gate.h"

namespace platform {

// Opens as soon as any of its gates is open; the list owns them.
class GatesListOr : public Gate {
  public:
    GatesListOr(std::string id, std::vector<std::unique_ptr<Gate>> gates);

    std::vector<Gate*> members() const override;

  private:
    bool ConditionMet(const Progression& store) const override;

    std::vector<std::unique_ptr<Gate>> gates_;
};

}  // namespace platform
