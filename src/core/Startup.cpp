/*
 * Brings the game's stores up in steps. SaveSchemas gives the tables the save is opened with, so
 * it is needed before ConnectPlatform can attach that save. StartStores then fills the inventory
 * and the progression store.
 */
#include "core/Startup.h"

#include "core/ProgressManager.h"
#include "economy/Assets.h"
#include "economy/EconomyEventHandler.h"
#include "economy/LevelUpAssets.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/Analytics.h"
#include "platform/Inventory.h"
#include "platform/JsonLinesAnalyticsSink.h"
#include "platform/Notifications.h"
#include "platform/Progression.h"
#include "platform/SaveSession.h"

namespace gillwick {

void Startup::ConnectPlatform(engine::SaveDatabase* save, const std::filesystem::path& analytics) {
    platform::SaveSession::Current().Attach(save);
    platform::Analytics::Current().AddSink<platform::JsonLinesAnalyticsSink>(analytics);
}

std::vector<engine::SaveSchema> Startup::SaveSchemas() {
    return {engine::PrefsStore::SCHEMA, platform::Inventory::SCHEMA, platform::Progression::SCHEMA,
            platform::Notifications::SCHEMA};
}

void Startup::StartStores() {
    // Progression answers for all the stores here, since it is initialised after the inventory.
    if (platform::Progression::Current().IsInitialized()) {
        engine::Log::Error("the stores were already started in this run; not started again");
        return;
    }
    EconomyEventHandler::Create();
    platform::Inventory::Current().Initialize(Assets());
    platform::Progression::Current().Initialize(LevelUpAssets::GetInitWorld());
    // Asked only after the inventory is initialised, because the first-start flag is the balance
    // of an inventory good.
    if (ProgressManager::IsFirstStart()) {
        ProgressManager::SetFirstStart();
    }
}

}  // namespace gillwick
