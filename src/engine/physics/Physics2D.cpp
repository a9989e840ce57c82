#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"

namespace engine {

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    Runtime::Current().physics().layers_.SetTouch(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return !Runtime::Current().physics().layers_.Touches(a, b);
}

void Physics2D::Register(Collider2D& collider) {
    collider.contactId_ = nextId_++;
    collider.registeredIndex_ = colliders_.size();
    colliders_.push_back(&collider);
    known_[collider.contactId_] = Weak<Collider2D>(&collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    std::size_t index = collider.registeredIndex_;
    if (index >= colliders_.size() || colliders_[index] != &collider) {
        return;
    }
    colliders_[index] = colliders_.back();
    colliders_[index]->registeredIndex_ = index;
    colliders_.pop_back();
    // Its contacts end in the next step; until then its id must still be known.
    retired_.push_back(collider.contactId_);
    collider.contactId_ = 0;
}

bool Physics2D::Eligible(const Collider2D* collider) {
    return collider != nullptr && collider->isActiveAndEnabled() && !collider->IsBeingDestroyed() &&
           !collider->gameObject()->IsBeingDestroyed();
}

Collider2D* Physics2D::Known(std::uint32_t id) const {
    auto found = known_.find(id);
    return found != known_.end() ? found->second.Get() : nullptr;
}

void Physics2D::Step() {
    // Colliders that left since the last step are forgotten once their contacts have ended in
    // this one; those leaving during this step's callbacks wait for the next.
    std::vector<std::uint32_t> leaving;
    leaving.swap(retired_);
    proxies_.clear();
    for (Collider2D* collider : colliders_) {
        if (Eligible(collider)) {
            proxies_.push_back(
                {collider->contactId_, collider->gameObject()->layer(), collider->WorldShape()});
        }
    }
    finder_.Step(proxies_, layers_);
    Deliver();
    for (std::uint32_t id : leaving) {
        known_.erase(id);
    }
}

void Physics2D::Deliver() {
    for (const ContactFinder::Pair& pair : finder_.Ended()) {
        if (entered_.erase(KeyOf(pair)) == 0) {
            continue;
        }
        // Exit names the other collider, so it is sent only while both still exist.
        Collider2D* a = Known(pair.idA);
        Collider2D* b = Known(pair.idB);
        if (a != nullptr && b != nullptr) {
            Send(*a, *b, &Behaviour::OnTriggerExit2D);
        }
    }
    auto deliverCurrent = [this](const ContactFinder::Pair& pair, bool began) {
        Collider2D* a = Known(pair.idA);
        Collider2D* b = Known(pair.idB);
        if (!Eligible(a) || !Eligible(b) || (!a->isTrigger && !b->isTrigger)) {
            return;
        }
        // A contact whose Enter was skipped (a callback had made a collider ineligible) starts
        // late, so that every Exit has its Enter.
        bool known = !began && entered_.contains(KeyOf(pair));
        if (!known) {
            entered_.insert(KeyOf(pair));
        }
        Send(*a, *b, known ? &Behaviour::OnTriggerStay2D : &Behaviour::OnTriggerEnter2D);
    };
    for (const ContactFinder::Pair& pair : finder_.Began()) {
        deliverCurrent(pair, true);
    }
    for (const ContactFinder::Pair& pair : finder_.Stayed()) {
        deliverCurrent(pair, false);
    }
}

void Physics2D::Send(Collider2D& a, Collider2D& b, Hook hook) {
    Weak<Collider2D> weakB(&b);
    SendOneWay(a, b, hook);
    // The first side's callbacks may have taken the second out of play.
    if (hook == &Behaviour::OnTriggerExit2D || Eligible(weakB.Get())) {
        SendOneWay(b, a, hook);
    }
}

void Physics2D::SendOneWay(Collider2D& to, Collider2D& other, Hook hook) {
    GameObject* object = to.gameObject();
    const auto& components = object->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(components[i].get())) {
            (behaviour->*hook)(other);
        }
    }
}

}  // namespace engine
