/*
 * Runs a single advert slot through Empty, Loading and Showing. No callback ends a load: its
 * outcome is settled when it starts, and it counts as finished once the clock passes loadDoneAt_,
 * which is checked whenever readiness is asked. Configure has to run before Initialize for its
 * options to govern the first load. AdvertEnded empties the slot and raises the event but loads
 * nothing, so a caller has to ask for the next advert.
 */
#include "platform/RewardedAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/ui/TouchItem.h"
#include "platform/HouseAdvert.h"

namespace platform {
namespace {

double Now() {
    return engine::Runtime::Current().time().realtimeSinceStartup;
}

// The first part of that name anywhere under the object.
engine::GameObject* FindPart(engine::GameObject& object, std::string_view name) {
    engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        engine::GameObject& child = *transform.GetChild(i)->gameObject();
        if (child.name() == name) {
            return &child;
        }
        // The search goes depth first, so a match deep under the first child wins over a later
        // direct child.
        if (engine::GameObject* found = FindPart(child, name)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* FindPartComponent(engine::GameObject& object, std::string_view name) {
    engine::GameObject* part = FindPart(object, name);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

}  // namespace

RewardedAds& RewardedAds::Current() {
    return engine::Runtime::Current().Service<RewardedAds>();
}

void RewardedAds::Configure(const Options& options) {
    options_ = options;
}

void RewardedAds::Initialize() {
    if (initialized_) {
        return;
    }
    // Set before the load below, because LoadRewardedAd returns at once while the flag is false.
    initialized_ = true;
    engine::Log::Info(options_.enabled ? "ads: house adverts are ready to load"
                                       : "ads: adverts are switched off in the settings");
    LoadRewardedAd();
}

void RewardedAds::SetPersonalisedConsent(bool granted) {
    consent_ = granted;
    // Later calls still replace consent_; just the log line is limited to once.
    if (consentNoted_) {
        return;
    }
    consentNoted_ = true;
    engine::Log::Info(std::string("ads: personalised adverts ") +
                      (granted ? "allowed" : "refused") +
                      "; house adverts are the same for everyone, so nothing changes");
}

// The state stays Loading after the time is up, so "loaded" is this result together with
// loadFinds_.
bool RewardedAds::LoadFinished() const {
    return state_ == State::Loading && Now() >= loadDoneAt_;
}

bool RewardedAds::IsRewardedAdReady() const {
    return initialized_ && options_.enabled && LoadFinished() && loadFinds_;
}

void RewardedAds::LoadRewardedAd() {
    if (!initialized_ || !options_.enabled || state_ == State::Showing) {
        return;
    }
    // A load still running or an advert already found is kept. A finished load that found nothing
    // falls through and gets a fresh outcome.
    if (state_ == State::Loading && (!LoadFinished() || loadFinds_)) {
        return;
    }
    // A sure outcome needs no draw, so the usual settings leave the game's random alone.
    if (options_.fillRate >= 1.0) {
        loadFinds_ = true;
    } else if (options_.fillRate <= 0.0) {
        loadFinds_ = false;
    } else {
        // With a fill rate of 0.25, a draw of 0.1 finds an advert and a draw of 0.6 does not.
        loadFinds_ = engine::Random::value() < options_.fillRate;
    }
    state_ = State::Loading;
    loadDoneAt_ = Now() + options_.loadSeconds;
}

void RewardedAds::ShowRewardedAd() {
    // This also refuses a second advert during the first, since LoadFinished is false in the
    // Showing state.
    if (!IsRewardedAdReady()) {
        engine::Log::Warning("ads: no rewarded advert is loaded; nothing is shown");
        return;
    }
    engine::GameObject* object = nullptr;
    if (engine::Resources::Exists(ADVERT_TEMPLATE)) {
        object = engine::Object::Instantiate(engine::Resources::Load(ADVERT_TEMPLATE));
    } else {
        engine::Log::WarningOnce("ads: no look is registered under " +
                                 std::string(ADVERT_TEMPLATE) + "; the advert plays unseen");
        object = engine::GameObject::Create("HouseAdvert");
    }
    // A scene change must not cut the advert short.
    engine::Object::DontDestroyOnLoad(object);
    // Leaving Loading uses up the loaded advert: nothing is ready again until another load
    // finishes.
    state_ = State::Showing;
    auto& advert = object->AddComponent<HouseAdvert>();
    advert.service = this;
    advert.countdown = FindPartComponent<engine::TextMesh>(*object, COUNTDOWN_PART);
    advert.close = FindPartComponent<engine::TouchItem>(*object, CLOSE_PART);
    advert.endsAt = Now() + options_.lengthSeconds;
}

bool RewardedAds::IsShowing() const {
    return state_ == State::Showing;
}

void RewardedAds::AdvertEnded(bool completed) {
    // A repeated report for the same advert stops here, so one showing raises at most one event.
    if (state_ != State::Showing) {
        return;
    }
    // The slot is emptied before the event goes out, so a listener can start the next load at
    // once; in the Showing state LoadRewardedAd would do nothing.
    state_ = State::Empty;
    const std::string network(NETWORK);
    const std::string placement(PLACEMENT);
    engine::Events::Raise(completed ? COMPLETED : SKIPPED, network, placement);
}

}  // namespace platform
