#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners that come and go while their owner lives (a scroll area following its layout).
// Add gives an id to remove the listener by. Listeners may add or remove listeners while they
// are being called: one removed during a call is not called any more, one added is called
// from the next Invoke on.
template <class... Args>
class CallbackList {
  public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) {
        int id = nextId_++;
        entries_.emplace_back(id, std::move(callback));
        return id;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
    }
    bool empty() const { return entries_.empty(); }

    void Invoke(Args... args) const {
        std::vector<int> ids;
        ids.reserve(entries_.size());
        for (const auto& entry : entries_) {
            ids.push_back(entry.first);
        }
        for (int id : ids) {
            auto found = std::find_if(entries_.begin(), entries_.end(),
                                      [id](const auto& entry) { return entry.first == id; });
            if (found != entries_.end() && found->second) {
                Callback callback = found->second;
                callback(args...);
            }
        }
    }

  private:
    std::vector<std::pair<int, Callback>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
