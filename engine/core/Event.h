#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerId = uint64_t;

// A multicast event. Listeners are called in the order they were added; a listener whose
// owner object has been destroyed is skipped (and dropped). Invoke calls a snapshot: a
// listener added during an invoke is not called by it, and one removed during an invoke is
// not called after its removal. Copying an event copies no listeners (a cloned object starts
// with nobody listening).
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Adds a listener that lives as long as its owner; returns its id for RemoveListener.
    ListenerId AddListener(const Object* owner, Callback fn) {
        Listener l{nextId_++, owner ? owner->handle() : ObjectHandle{}, owner != nullptr, std::move(fn)};
        if (owner != nullptr && owner->IsDestroyed()) return l.id;  // never called
        if (invoking_ > 0) pending_.push_back(std::move(l));
        else listeners_.push_back(std::move(l));
        return nextId_ - 1;
    }
    // Adds a listener with no owner: it stays until removed by id.
    ListenerId AddListener(Callback fn) { return AddListener(nullptr, std::move(fn)); }

    bool RemoveListener(ListenerId id) {
        if (id == 0) return false;
        for (Listener& l : listeners_) {
            if (l.id == id) {
                Tombstone(l);
                if (invoking_ == 0) Settle();
                return true;
            }
        }
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->id == id) {
                pending_.erase(it);
                return true;
            }
        }
        return false;
    }
    // Removes every listener of an owner.
    void RemoveListeners(const Object* owner) {
        if (owner == nullptr) return;
        ObjectHandle h = owner->handle();
        for (Listener& l : listeners_) {
            if (l.hasOwner && l.owner == h) Tombstone(l);
        }
        if (invoking_ == 0) Settle();
        std::erase_if(pending_, [&](const Listener& l) { return l.hasOwner && l.owner == h; });
    }
    void RemoveAllListeners() {
        for (Listener& l : listeners_) Tombstone(l);
        pending_.clear();
        if (invoking_ == 0) Settle();
    }

    void Invoke(Args... args) {
        ++invoking_;
        for (size_t i = 0, n = listeners_.size(); i < n; ++i) {
            Listener& l = listeners_[i];
            if (l.id == 0) continue;
            if (l.hasOwner && ObjectRegistry::Resolve(l.owner) == nullptr) {
                Tombstone(l);
                continue;
            }
            l.fn(args...);
        }
        if (--invoking_ == 0) Settle();
    }

    // Listeners that would be called now (live owners, not removed).
    size_t listenerCount() const {
        size_t n = 0;
        for (const Listener& l : listeners_) {
            if (l.id != 0 && (!l.hasOwner || ObjectRegistry::Resolve(l.owner) != nullptr)) ++n;
        }
        return n + pending_.size();
    }

private:
    struct Listener {
        ListenerId id;
        ObjectHandle owner;
        bool hasOwner;
        Callback fn;
    };

    void Tombstone(Listener& l) {
        if (l.id == 0) return;
        l.id = 0;  // the callable stays intact: it may be the one running now
        ++tombstones_;
    }
    void Settle() {
        if (tombstones_ > 0) {
            std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
            tombstones_ = 0;
        }
        if (!pending_.empty()) {
            for (Listener& l : pending_) listeners_.push_back(std::move(l));
            pending_.clear();
        }
    }

    std::vector<Listener> listeners_;
    std::vector<Listener> pending_;
    ListenerId nextId_ = 1;
    int invoking_ = 0;
    size_t tombstones_ = 0;
};

}  // namespace engine
