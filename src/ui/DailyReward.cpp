#include "ui/DailyReward.h"

#include <string>

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"

namespace gillwick {

DailyReward::~DailyReward() = default;

void DailyReward::Awake() {
    // Only a whole root can be kept across loads: the calendar becomes one, where it already
    // stands, and the menu controller puts it back on top of the next scene's screen.
    transform()->SetParent(nullptr, true);
    DontDestroyOnLoad(gameObject());
    UIBase::Awake();
}

void DailyReward::SetCurrentDay(int i) {
    engine::Log::Info("current day ui " + std::to_string(i));
    if (i < 0 || i >= DAYS || current == nullptr || days[i] == nullptr) {
        return;
    }
    const engine::Vec3 day = days[i]->transform().localPosition();
    const engine::Vec3 at = current->transform().localPosition();
    current->transform().SetLocalPosition({day.x, day.y, at.z});
    for (int d = 0; d < DAYS; ++d) {
        if (taken[d] != nullptr) {
            taken[d]->SetActive(d < i);
        }
    }
}

void DailyReward::OnTakeDailyReward() {
    engine::Events::Raise(GameEvents::ON_TAKE_DAILY_REWARD);
}

}  // namespace gillwick
