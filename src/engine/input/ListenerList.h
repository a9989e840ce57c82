#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Names one subscription so that its owner can remove it again; 0 is never handed out.
using ListenerToken = std::uint64_t;

// Subscribers to one kind of input notification, called in the order they subscribed. A
// listener may add or remove listeners (itself included) while it is being called: removed
// ones are not called any more, added ones are called from the next notification on.
template <class... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    void Add(ListenerToken token, Listener listener) {
        entries_.push_back({token, std::move(listener)});
    }

    // False when the token is not in this list.
    bool Remove(ListenerToken token) {
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [token](const Entry& entry) { return entry.token == token; });
        if (found == entries_.end()) {
            return false;
        }
        if (invoking_ > 0) {
            found->token = 0;
            hasHoles_ = true;
        } else {
            entries_.erase(found);
        }
        return true;
    }

    bool empty() const {
        return std::none_of(entries_.begin(), entries_.end(),
                            [](const Entry& entry) { return entry.token != 0; });
    }

    void Invoke(Args... args) {
        ++invoking_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].token == 0) {
                continue;
            }
            // A copy, since the listener may add to the list and move the entries.
            Listener listener = entries_[i].listener;
            listener(args...);
        }
        --invoking_;
        if (invoking_ == 0 && hasHoles_) {
            std::erase_if(entries_, [](const Entry& entry) { return entry.token == 0; });
            hasHoles_ = false;
        }
    }

  private:
    struct Entry {
        ListenerToken token;
        Listener listener;
    };

    std::vector<Entry> entries_;
    int invoking_ = 0;
    bool hasHoles_ = false;
};

}  // namespace engine
