/*
 * Forwards static calls to the event table of the current Runtime, so game code needs no table of
 * its own. The overloads taking a plain name leave signature mismatches to the table, which logs
 * them at run time; those taking an EventName also check the handler while compiling.
 */
#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/Runtime.h"
#include "engine/events/EventName.h"
#include "engine/events/EventTable.h"

namespace engine {

// The game-wide event broadcaster. Components add their listeners when they become active and
// remove them when they become inactive, with the same methods.
class Events {
  public:
    template <class T, class... Params>
    static void Add(std::string_view name, T* owner, void (T::*method)(Params...)) {
        Table().Add(name, owner, method);
    }
    template <class T, class... Params>
    static void Remove(std::string_view name, T* owner, void (T::*method)(Params...)) {
        Table().Remove(name, owner, method);
    }
    template <class... Args>
    static void Raise(std::string_view name, const std::type_identity_t<Args>&... args) {
        // The types must be spelled out, since the table's Raise cannot deduce them from the
        // arguments.
        Table().Raise<Args...>(name, args...);
    }

    template <class... Args, class T, class... Params>
    static void Add(const EventName<Args...>& event, T* owner, void (T::*method)(Params...)) {
        CheckParams<std::tuple<Args...>, Params...>();
        Table().Add(event.text, owner, method);
    }
    template <class... Args, class T, class... Params>
    static void Remove(const EventName<Args...>& event, T* owner, void (T::*method)(Params...)) {
        CheckParams<std::tuple<Args...>, Params...>();
        Table().Remove(event.text, owner, method);
    }
    template <class... Args>
    static void Raise(const EventName<Args...>& event, const std::type_identity_t<Args>&... args) {
        Table().Raise<Args...>(event.text, args...);
    }

  private:
    static EventTable& Table() { return Runtime::Current().events(); }

    template <class Expected, class... Params>
    static constexpr void CheckParams() {
        // Only the handler's parameters are decayed: EventName<int, std::string> accepts a handler
        // taking (int, const std::string&), but an event declared with a reference type would
        // match no handler.
        static_assert(std::is_same_v<Expected, std::tuple<std::decay_t<Params>...>>,
                      "the handler's parameters differ from the event's arguments");
    }
};

}  // namespace engine
