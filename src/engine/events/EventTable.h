/*
 * Type-erases member function listeners so that one table can hold handlers of different classes
 * and parameters. Add packs the owner, the method's bytes and a matching invoke function into a
 * Listener; Raise packs references to its arguments into a tuple and passes its address through
 * Deliver to invoke, which restores the types. The signature check before a delivery is what makes
 * that cast valid, so both sides must build the signature and the tuple type in the same way.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Name → ordered listeners. A raise calls, synchronously and in the order they were added,
// the listeners registered when it began; one removed meanwhile is skipped. All listeners and
// raises of a name share one signature; a mismatch is logged and changes nothing.
class EventTable {
  public:
    template <class T, class... Params>
    void Add(std::string_view name, T* owner, void (T::*method)(Params...));
    template <class T, class... Params>
    void Remove(std::string_view name, T* owner, void (T::*method)(Params...));
    template <class... Args>
    void Raise(std::string_view name, const std::type_identity_t<Args>&... args);

    std::size_t ListenerCount(std::string_view name) const;
    void Clear() { entries_.clear(); }
    // Hears the name of every raise, with or without listeners (run reports count them).
    void SetRaiseObserver(std::function<void(std::string_view)> observer) {
        raiseObserver_ = std::move(observer);
    }

  private:
    // A member function pointer's bytes, so listeners can be compared without knowing T.
    struct MethodKey {
        std::type_index type = typeid(void);
        std::array<std::byte, 2 * sizeof(void*)> bytes{};
        bool operator==(const MethodKey& o) const { return type == o.type && bytes == o.bytes; }
    };

    struct Listener {
        void* owner = nullptr;
        MethodKey method;
        std::weak_ptr<void> life;  // empty for owners that are not scene objects
        // Needed beside life because an empty weak_ptr also reports expired; without this flag,
        // owners that are not scene objects would be skipped as destroyed.
        bool tracksLife = false;
        void (*invoke)(void* owner, const MethodKey& method, const void* arguments) = nullptr;
        bool removed = false;
    };

    struct Entry {
        std::type_index signature = typeid(void);
        std::string signatureName;
        std::vector<Listener> listeners;
        int raising = 0;
        bool hasRemoved = false;
    };

    // Together with std::equal_to<>, is_transparent lets find take a string_view without building
    // a std::string for each lookup.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    // A type used only for its identity and never called. Decay makes a handler taking const
    // std::string& match a raise with std::string, while int and float stay different.
    template <class... Params>
    using Signature = void (*)(std::decay_t<Params>...);

    template <class T, class... Params>
    static MethodKey KeyOf(void (T::*method)(Params...));
    template <class Method>
    static Method MethodOf(const MethodKey& key);

    void AddListener(std::string_view name, std::type_index signature, const char* signatureName,
                     Listener listener);
    void RemoveListener(std::string_view name, std::type_index signature, const char* signatureName,
                        void* owner, const MethodKey& method);
    Entry* FindForRaise(std::string_view name, std::type_index signature,
                        const char* signatureName);
    void Deliver(Entry& entry, std::string_view name, const void* arguments);
    static void Compact(Entry& entry);

    // An unordered_map keeps references to its elements valid when it rehashes, so the Entry in a
    // running Deliver survives listeners adding other event names.
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::function<void(std::string_view)> raiseObserver_;
};

// The bytes start out zeroed, so whatever a smaller method pointer leaves unused compares equal.
// The pointer's type is part of the key, which keeps methods of different classes apart.
template <class T, class... Params>
EventTable::MethodKey EventTable::KeyOf(void (T::*method)(Params...)) {
    static_assert(sizeof(method) <= sizeof(MethodKey::bytes));
    MethodKey key;
    key.type = typeid(method);
    std::memcpy(key.bytes.data(), &method, sizeof(method));
    return key;
}

template <class Method>
Method EventTable::MethodOf(const MethodKey& key) {
    Method method;
    std::memcpy(&method, key.bytes.data(), sizeof(method));
    return method;
}

template <class T, class... Params>
void EventTable::Add(std::string_view name, T* owner, void (T::*method)(Params...)) {
    using Method = void (T::*)(Params...);
    using Arguments = std::tuple<const std::decay_t<Params>&...>;
    Listener listener;
    listener.owner = owner;
    listener.method = KeyOf(method);
    // Owners not derived from Object have no life token, so they must remove their listeners
    // before they are destroyed.
    if constexpr (std::is_base_of_v<Object, T>) {
        listener.life = static_cast<const Object*>(owner)->LifeToken();
        listener.tracksLife = true;
    }
    // Captures nothing, so it converts to a plain function pointer; T and the parameter types are
    // fixed at compile time, and the owner and method arrive as arguments.
    listener.invoke = [](void* target, const MethodKey& key, const void* arguments) {
        Method call = MethodOf<Method>(key);
        std::apply([&](const auto&... values) { (static_cast<T*>(target)->*call)(values...); },
                   *static_cast<const Arguments*>(arguments));
    };
    using Key = Signature<Params...>;
    AddListener(name, typeid(Key), typeid(Key).name(), std::move(listener));
}

template <class T, class... Params>
void EventTable::Remove(std::string_view name, T* owner, void (T::*method)(Params...)) {
    using Key = Signature<Params...>;
    RemoveListener(name, typeid(Key), typeid(Key).name(), owner, KeyOf(method));
}

// type_identity_t blocks deduction, so callers name the types, as in Raise<float>(name, 1): the
// int converts to float instead of producing a different signature.
template <class... Args>
void EventTable::Raise(std::string_view name, const std::type_identity_t<Args>&... args) {
    using Key = Signature<Args...>;
    if (raiseObserver_) {
        raiseObserver_(name);
    }
    Entry* entry = FindForRaise(name, typeid(Key), typeid(Key).name());
    if (entry == nullptr) {
        return;
    }
    // Holds references, not copies. That is enough because Deliver calls the listeners before
    // Raise returns; a listener that needs a value later must copy it.
    std::tuple<const std::decay_t<Args>&...> arguments(args...);
    Deliver(*entry, name, &arguments);
}

}  // namespace engine
