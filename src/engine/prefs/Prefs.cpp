/*
 * Forwards preference calls to one installed store, whose pointer sits in state shared by the
 * whole process. Writes, deletes and Save fetch it through Writable, which logs when there is
 * none; reads look at the pointer directly and fall back silently. Install has to run before the
 * first write that is to be kept.
 */
#include "engine/prefs/Prefs.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

struct PrefsState {
    PrefsStore* store = nullptr;
    bool reportedMissing = false;
};

PrefsState& State() {
    // Built on first use, so a call made during static initialisation still finds it ready.
    static PrefsState state;
    return state;
}

// The store to write to, or null after reporting (once per installation) that there is none.
PrefsStore* Writable() {
    PrefsState& state = State();
    if (state.store == nullptr && !state.reportedMissing) {
        state.reportedMissing = true;
        Log::Error("preferences written before a preferences store was installed are dropped");
    }
    return state.store;
}

}  // namespace

void Prefs::Install(PrefsStore* store) {
    // Replacing the whole state also resets reportedMissing, so a write after Install(nullptr) is
    // reported afresh.
    State() = PrefsState{store, false};
}

void Prefs::SetInt(std::string_view key, int value) {
    if (PrefsStore* store = Writable()) {
        store->SetInt(key, value);
    }
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (PrefsStore* store = Writable()) {
        store->SetFloat(key, value);
    }
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* store = Writable()) {
        store->SetString(key, value);
    }
}

int Prefs::GetInt(std::string_view key) {
    const PrefsStore* store = State().store;
    return store != nullptr ? store->GetInt(key) : 0;
}

float Prefs::GetFloat(std::string_view key) {
    const PrefsStore* store = State().store;
    return store != nullptr ? store->GetFloat(key) : 0.0f;
}

std::string Prefs::GetString(std::string_view key) {
    const PrefsStore* store = State().store;
    return store != nullptr ? store->GetString(key) : std::string();
}

bool Prefs::HasKey(std::string_view key) {
    const PrefsStore* store = State().store;
    return store != nullptr && store->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    if (PrefsStore* store = Writable()) {
        store->DeleteKey(key);
    }
}

void Prefs::DeleteAll() {
    if (PrefsStore* store = Writable()) {
        store->DeleteAll();
    }
}

bool Prefs::Save() {
    // Saving counts as a write: without a store it can trigger the report, and it answers false.
    PrefsStore* store = Writable();
    return store != nullptr && store->Save();
}

}  // namespace engine
