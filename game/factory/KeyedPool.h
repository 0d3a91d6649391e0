#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace game {

// Objects put aside under a string key, oldest first. One key names one template, so every
// object under a key is interchangeable. A queue for a key comes into being with its first
// object; nothing is made in advance and nothing is ever trimmed.
template <class T>
class KeyedPool {
public:
    // The oldest pooled object of the key, taken out of the pool; null when there is none.
    // Objects destroyed while pooled are skipped (they can never be reused).
    T* Take(const std::string& key) {
        auto it = queues_.find(key);
        if (it == queues_.end()) return nullptr;
        while (!it->second.empty()) {
            T* object = it->second.front().get();
            it->second.pop_front();
            if (object != nullptr) return object;
        }
        return nullptr;
    }
    void Add(const std::string& key, T* object) { queues_[key].push_back(engine::Ref<T>(object)); }
    void Clear() { queues_.clear(); }

    // Live pooled objects under the key.
    size_t Count(const std::string& key) const {
        auto it = queues_.find(key);
        if (it == queues_.end()) return 0;
        size_t n = 0;
        for (const auto& r : it->second) n += r ? 1 : 0;
        return n;
    }

private:
    std::unordered_map<std::string, std::deque<engine::Ref<T>>> queues_;
};

}  // namespace game
