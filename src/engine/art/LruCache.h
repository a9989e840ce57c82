#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

// Values by text key with a cost each (bytes of a texture, say). When the total goes over the
// budget, the values used least recently are dropped, never the one just added.
template <class Value>
class LruCache {
  public:
    explicit LruCache(std::size_t budget) : budget_(budget) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The value, marked as just used; null when absent.
    Value* Find(std::string_view key) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->value;
    }

    // Adds or replaces a value, then trims the cache to its budget.
    Value& Insert(std::string_view key, Value value, std::size_t cost) {
        std::string owned(key);
        Erase(owned);
        entries_.push_front({std::move(owned), std::move(value), cost});
        index_.emplace(entries_.front().key, entries_.begin());
        total_ += cost;
        Trim();
        return entries_.front().value;
    }

    // Counts more cost against a value already held (it grew), then trims.
    void AddCost(std::string_view key, std::size_t extra) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            return;
        }
        found->second->cost += extra;
        total_ += extra;
        Trim();
    }

    void Erase(std::string_view key) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            return;
        }
        total_ -= found->second->cost;
        entries_.erase(found->second);
        index_.erase(found);
    }

    void SetBudget(std::size_t budget) {
        budget_ = budget;
        Trim();
    }
    void Clear() {
        index_.clear();
        entries_.clear();
        total_ = 0;
    }

    std::size_t budget() const { return budget_; }
    std::size_t cost() const { return total_; }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string key;
        Value value;
        std::size_t cost;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    void Trim() {
        while (total_ > budget_ && entries_.size() > 1) {
            Entry& oldest = entries_.back();
            total_ -= oldest.cost;
            index_.erase(std::string_view(oldest.key));
            entries_.pop_back();
        }
    }

    std::size_t budget_;
    std::size_t total_ = 0;
    std::list<Entry> entries_;
    std::unordered_map<std::string_view, typename std::list<Entry>::iterator, KeyHash,
                       std::equal_to<>>
        index_;
};

}  // namespace engine
