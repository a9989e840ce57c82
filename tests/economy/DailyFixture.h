#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "economy/Assets.h"
#include "economy/DailyRewardCheck.h"
#include "economy/DateUtils.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "platform/CalendarClock.h"
#include "platform/Inventory.h"

namespace gillwick::test {

// The stores of a fresh install, a clock the test turns, and the menu scene's daily check with
// its reminder texts. Offers ("OnShowDailyReward") and every log line are noted.
class DailyFixture : public GameFixture {
  protected:
    using Moment = platform::CalendarClock::Moment;

    DailyFixture() {
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
            lines.push_back({level, std::string(text)});
            if (level == engine::Log::Level::Error) {
                errors.emplace_back(text);
            }
        });
        StartGame();
        platform::CalendarClock::Current().SetSource([this] { return now; });
        engine::GameObject* object =
            engine::GameObject::Create(std::string(DailyRewardCheck::OBJECT_NAME));
        check = &object->AddComponent<DailyRewardCheck>();
        check->title = &Text(*object, "Your gift waits");
        check->description = &Text(*object, "Come and take it");
        engine::Events::Add(GameEvents::ON_SHOW_DAILY_REWARD, &ear, &Ear::Heard);
        Step();
    }

    // A moment on the calendar, in UTC.
    static Moment At(int year, unsigned month, unsigned day, int hour = 12, int minute = 0) {
        return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} /
                                     std::chrono::day{day}} +
               std::chrono::hours{hour} + std::chrono::minutes{minute};
    }

    // One check on the computer clock, which is read one frame after the check starts.
    std::optional<int> CheckAt(Moment moment) {
        now = moment;
        ear.offers.clear();
        check->StartDailyCheck();
        Step(2);
        return LastOffer();
    }

    // One check that waits on a web request: frames go on (each with a short real pause) until
    // the check has an answer, a date or a logged warning, and at most ten seconds.
    std::optional<int> CheckAndWait() {
        ear.offers.clear();
        const DateUtils::DateTime before = DateUtils::currentDate;
        const std::size_t warnings = Warnings().size();
        check->StartDailyCheck();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && ear.offers.empty() &&
               DateUtils::currentDate == before && Warnings().size() == warnings) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Step();
        return LastOffer();
    }

    // Takes the offered reward as the calendar's button does.
    void Take() { check->SetBonus(); }

    static int Balance(std::string_view item) {
        return platform::Inventory::Current().GetBalance(item);
    }

    std::vector<std::string> Warnings() const {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            if (line.level == engine::Log::Level::Warning) {
                found.push_back(line.text);
            }
        }
        return found;
    }

    struct Line {
        engine::Log::Level level;
        std::string text;
    };
    struct Ear {
        std::vector<int> offers;
        void Heard(int index) { offers.push_back(index); }
    };

    Moment now = At(2024, 3, 1);
    DailyRewardCheck* check = nullptr;
    Ear ear;
    std::vector<Line> lines;

  private:
    std::optional<int> LastOffer() const {
        return ear.offers.empty() ? std::nullopt : std::optional<int>(ear.offers.back());
    }

    static engine::TextMesh& Text(engine::GameObject& parent, const std::string& text) {
        engine::GameObject* object = engine::GameObject::Create(text, &parent.transform());
        auto& mesh = object->AddComponent<engine::TextMesh>();
        mesh.text = text;
        return mesh;
    }
};

}  // namespace gillwick::test
