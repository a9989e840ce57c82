/*
 * Stores listeners per event name and calls them when the event is raised. The first listener of a
 * name fixes its signature, and later adds, removals and raises must match it. Callbacks may add
 * or remove listeners of the event being delivered, so while a delivery runs, additions go to the
 * end of the list and removals only set a mark. The outermost Deliver then clears the marked
 * listeners and drops the entry if none remain.
 */
#include "engine/events/EventTable.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

void EventTable::AddListener(std::string_view name, std::type_index signature,
                             const char* signatureName, Listener listener) {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        Entry entry;
        entry.signature = signature;
        entry.signatureName = signatureName;
        found = entries_.emplace(std::string(name), std::move(entry)).first;
    } else if (found->second.signature != signature) {
        Log::Error("Listener for event '" + std::string(name) + "' has signature " + signatureName +
                   " but the event carries " + found->second.signatureName + "; not registered");
        return;
    }
    // Duplicates are not filtered: a method added twice is called twice per raise and needs two
    // removals.
    found->second.listeners.push_back(std::move(listener));
}

void EventTable::RemoveListener(std::string_view name, std::type_index signature,
                                const char* signatureName, void* owner, const MethodKey& method) {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        Log::Error("Removing a listener of event '" + std::string(name) +
                   "', which has no listeners");
        return;
    }
    Entry& entry = found->second;
    if (entry.signature != signature) {
        Log::Error("Removing a listener of event '" + std::string(name) + "' with signature " +
                   signatureName + " but the event carries " + entry.signatureName);
        return;
    }
    auto listener = std::find_if(
        entry.listeners.begin(), entry.listeners.end(),
        [&](const Listener& l) { return !l.removed && l.owner == owner && l.method == method; });
    if (listener == entry.listeners.end()) {
        Log::Error("Removing a listener of event '" + std::string(name) +
                   "' that was not registered");
        return;
    }
    // Deliver walks the vector by index, so erasing here would shift later listeners down and make
    // it skip one. The mark also stops a listener that has not been reached yet from being called.
    if (entry.raising > 0) {
        listener->removed = true;
        entry.hasRemoved = true;
        return;
    }
    entry.listeners.erase(listener);
    if (entry.listeners.empty()) {
        // A name without listeners is forgotten, signature included.
        entries_.erase(found);
    }
}

// Null means there is nobody to call. A name without listeners is normal and stays silent; only a
// signature mismatch is logged.
EventTable::Entry* EventTable::FindForRaise(std::string_view name, std::type_index signature,
                                            const char* signatureName) {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        return nullptr;
    }
    if (found->second.signature != signature) {
        Log::Error("Event '" + std::string(name) + "' raised with signature " + signatureName +
                   " but its listeners take " + found->second.signatureName + "; not delivered");
        return nullptr;
    }
    return &found->second;
}

void EventTable::Deliver(Entry& entry, std::string_view name, const void* arguments) {
    // Listeners added during the raise wait for the next one.
    std::size_t count = entry.listeners.size();
    // A counter rather than a flag, because a listener may raise the same event again; the inner
    // delivery brings it from 2 to 1 and must leave the vector uncompacted for the outer loop.
    ++entry.raising;
    for (std::size_t i = 0; i < count; ++i) {
        Listener& listener = entry.listeners[i];
        if (listener.removed) {
            continue;
        }
        if (listener.tracksLife && listener.life.expired()) {
            Log::ErrorOnce("A destroyed object was still listening to '" + std::string(name) +
                           "'; it was skipped");
            // Marked like an explicit removal, so the outermost delivery drops it.
            listener.removed = true;
            entry.hasRemoved = true;
            continue;
        }
        // Copy what the call needs: the listener vector may grow during the call.
        void* owner = listener.owner;
        MethodKey method = listener.method;
        auto invoke = listener.invoke;
        invoke(owner, method, arguments);
    }
    --entry.raising;
    if (entry.raising == 0 && entry.hasRemoved) {
        Compact(entry);
        // Erasing the entry ends the life of the reference passed in, so nothing may use it
        // afterwards.
        if (entry.listeners.empty()) {
            entries_.erase(entries_.find(name));
        }
    }
}

void EventTable::Compact(Entry& entry) {
    std::erase_if(entry.listeners, [](const Listener& l) { return l.removed; });
    entry.hasRemoved = false;
}

// Leaves out listeners marked during a running raise, but still counts those whose owner has been
// destroyed until a raise comes across them.
std::size_t EventTable::ListenerCount(std::string_view name) const {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(found->second.listeners.begin(),
                                                  found->second.listeners.end(),
                                                  [](const Listener& l) { return !l.removed; }));
}

}  // namespace engine
