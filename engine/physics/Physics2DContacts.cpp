#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

// Physics2D: trigger contacts. A step finds every contact through the grid, compares the sorted
// list with the last step's, and sends exits, then enters, once the step is over.

namespace engine {

namespace {

bool PairLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
    return a1 < a2 || (a1 == a2 && b1 < b2);
}

// The contact of a pair in a list sorted by pair, or null; for both forms of FindContact.
template <class List>
auto FindIn(List& contacts, uint64_t idA, uint64_t idB) -> decltype(contacts.data()) {
    auto it = std::lower_bound(contacts.begin(), contacts.end(), std::pair{idA, idB}, [](const auto& k, const auto& p) {
        return PairLess(k.idA, k.idB, p.first, p.second);
    });
    if (it == contacts.end() || it->idA != idA || it->idB != idB) return nullptr;
    return &*it;
}

}  // namespace

Physics2D::ContactEvent Physics2D::EventOf(const Contact& c) {
    ContactEvent e;
    e.idA = c.idA;
    e.idB = c.idB;
    e.objectA = c.a->gameObject();
    e.objectB = c.b->gameObject();
    e.a = c.a;
    e.b = c.b;
    return e;
}

void Physics2D::FindContacts() {
    found_.clear();
    const Layers& layers = world().layers();
    for (uint32_t s = 0; s < slots_.size(); ++s) {
        const Slot& a = slots_[s];
        if (a.collider == nullptr || !a.trigger) continue;
        BeginVisit();
        auto consider = [&](uint32_t o) {
            if (o == s || visitStamp_[o] == stamp_) return;
            visitStamp_[o] = stamp_;
            const Slot& b = slots_[o];
            if (b.collider == nullptr || (b.trigger && o < s)) return;  // a trigger pair is taken once
            if (b.gameObject == a.gameObject || !layers.Collides(a.layer, b.layer)) return;
            if (!Overlaps(a.shape, b.shape)) return;
            Contact c;
            bool aFirst = a.id < b.id;
            c.idA = aFirst ? a.id : b.id;
            c.idB = aFirst ? b.id : a.id;
            c.a = aFirst ? a.collider : b.collider;
            c.b = aFirst ? b.collider : a.collider;
            found_.push_back(c);
        };
        grid_.ForEachNear(a.shape.Bounds(), 0xFFFFFFFFu, consider);
        for (uint32_t o : grid_.loose()) consider(o);
    }
    std::sort(found_.begin(), found_.end(),
              [](const Contact& x, const Contact& y) { return PairLess(x.idA, x.idB, y.idA, y.idB); });

    // Compare with the contacts of the last step: both lists are sorted by pair.
    merged_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        bool takeOld = j == found_.size() ||
                       (i < contacts_.size() && PairLess(contacts_[i].idA, contacts_[i].idB, found_[j].idA, found_[j].idB));
        bool takeNew = i == contacts_.size() ||
                       (j < found_.size() && PairLess(found_[j].idA, found_[j].idB, contacts_[i].idA, contacts_[i].idB));
        if (takeOld) {
            if (contacts_[i].announced) pendingExits_.push_back(EventOf(contacts_[i]));
            ++i;
        } else if (takeNew) {
            merged_.push_back(found_[j]);
            enters_.push_back(EventOf(found_[j]));
            ++j;
        } else {
            merged_.push_back(contacts_[i]);
            ++i;
            ++j;
        }
    }
    contacts_.swap(merged_);
    for (Slot& slot : slots_) slot.contacts = 0;
    for (const Contact& c : contacts_) {
        ++slots_[c.a->slot_].contacts;
        ++slots_[c.b->slot_].contacts;
    }
}

void Physics2D::EndContactsOf(uint64_t id) {
    // The slot counts of the other sides stay as they are until the next step: a count that is
    // too high only costs a look through the list.
    std::erase_if(contacts_, [&](const Contact& k) {
        if (k.idA != id && k.idB != id) return false;
        if (k.announced) pendingExits_.push_back(EventOf(k));
        return true;
    });
}

Physics2D::Contact* Physics2D::FindContact(uint64_t idA, uint64_t idB) { return FindIn(contacts_, idA, idB); }

const Physics2D::Contact* Physics2D::FindContact(uint64_t idA, uint64_t idB) const {
    return FindIn(contacts_, idA, idB);
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.physics_ != this || b.physics_ != this || a.slot_ == Collider2D::kNoSlot || b.slot_ == Collider2D::kNoSlot) {
        return false;
    }
    uint64_t ia = slots_[a.slot_].id, ib = slots_[b.slot_].id;
    if (ia > ib) std::swap(ia, ib);
    return FindContact(ia, ib) != nullptr;
}

void Physics2D::Dispatch() {
    dispatching_ = true;
    DeliverPendingExits();
    for (size_t i = 0; i < enters_.size(); ++i) {
        ContactEvent e = enters_[i];
        Contact* c = FindContact(e.idA, e.idB);
        if (c == nullptr) continue;  // ended before its enter went out: neither is sent
        c->announced = true;
        Deliver(e.objectA, e.b, true);
        Deliver(e.objectB, e.a, true);
    }
    enters_.clear();
    DeliverPendingExits();
    dispatching_ = false;
}

void Physics2D::DeliverPendingExits() {
    while (!pendingExits_.empty()) {
        delivering_.clear();
        delivering_.swap(pendingExits_);
        for (const ContactEvent& e : delivering_) {
            Deliver(e.objectA, e.b, false);
            Deliver(e.objectB, e.a, false);
        }
    }
    delivering_.clear();
}

void Physics2D::Deliver(const Ref<GameObject>& receiver, Collider2D* other, bool enter) {
    GameObject* go = receiver.get();
    if (go == nullptr) return;
    const size_t n = go->components().size();
    for (size_t i = 0; i < n; ++i) {
        go = receiver.get();  // a callback may have destroyed it
        if (go == nullptr || !go->activeInHierarchy()) return;
        Component* comp = go->components()[i].get();
        if (!comp->type().isBehaviour) continue;
        auto* b = static_cast<Behaviour*>(comp);
        if (!b->isActiveAndEnabled()) continue;
        if (enter) {
            b->OnTriggerEnter2D(other);
        } else {
            b->OnTriggerExit2D(other);
        }
    }
}

}  // namespace engine
