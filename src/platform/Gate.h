#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Progression;

// Something that opens once and then stays open: in front of a world, or the condition of a
// mission. Its open state persists.
class Gate {
  public:
    virtual ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    const std::string& id() const { return id_; }
    bool IsOpen() const { return open_; }

    // Opens the gate when its condition holds now, or when it can be paid for (a purchasable
    // gate buys its item). True when the gate is open afterwards. Needs the gate to be in a
    // store.
    bool Open();

    // The gates held inside this one.
    virtual std::vector<Gate*> members() const { return {}; }

  protected:
    explicit Gate(std::string id);

  private:
    friend class Progression;

    // Whether the gate may open now, without any action.
    virtual bool ConditionMet(const Progression& store) const = 0;
    // What opening on request does before the gate opens; false keeps it closed. Runs inside
    // the change that opens the gate.
    virtual bool Acquire(Progression& store) { return ConditionMet(store); }
    // The inventory item whose balance can open the gate, if any.
    virtual std::string_view watchedItem() const { return {}; }

    std::string id_;
    bool open_ = false;
    Progression* store_ = nullptr;
};

}  // namespace platform
