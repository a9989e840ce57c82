#pragma once

#include <functional>
#include <vector>

namespace platform {

// Answers whether the player's device lies inside the region whose law asks for a privacy
// consent before personalised advertising. A phone asks its telephony data and then its
// advertising service; a desktop can ask neither, so the answer is the player's setting.
class ConsentRegion {
  public:
    enum class Status { Inside, Outside, Undetermined };
    // The sources a phone would ask, in the order given.
    enum class Method { Telephony, AdvertisingService };

    using Callback = std::function<void(Status)>;

    // The instance of the running game.
    static ConsentRegion& Current();

    Status region() const { return region_; }
    void SetRegion(Status region) { region_ = region; }

    // Answers through the callback, on the main thread; here before it returns, since the
    // answer is already known.
    void Validate(const std::vector<Method>& methods, const Callback& callback) const;

  private:
    Status region_ = Status::Undetermined;
};

}  // namespace platform
