#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/physics/ContactFinder.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {

class Collider2D;
class Behaviour;

// The trigger-contact world. After each physics step's FixedUpdate it finds which colliders
// overlap and sends OnTriggerEnter2D, OnTriggerStay2D and OnTriggerExit2D to every behaviour
// of both objects, in an order fixed by the colliders' ids. A callback may move, deactivate or
// destroy anything: a collider that stopped being eligible hears nothing more until the next
// step, where its contacts end. Exit is sent only for contacts whose Enter was sent, and only
// while both colliders exist: the partner of a destroyed collider hears no Exit.
class Physics2D {
  public:
    // Static access for game code, like the layer settings of a component engine.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    LayerMatrix& layers() { return layers_; }
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Step();
    std::size_t colliderCount() const { return colliders_.size(); }

  private:
    using Hook = void (Behaviour::*)(Collider2D&);
    static std::uint64_t KeyOf(const ContactFinder::Pair& pair) {
        return (static_cast<std::uint64_t>(pair.idA) << 32u) | pair.idB;
    }
    static bool Eligible(const Collider2D* collider);
    Collider2D* Known(std::uint32_t id) const;
    void Send(Collider2D& a, Collider2D& b, Hook hook);
    void SendOneWay(Collider2D& to, Collider2D& other, Hook hook);
    void Deliver();

    LayerMatrix layers_;
    ContactFinder finder_;
    std::vector<Collider2D*> colliders_;
    std::vector<ContactFinder::Proxy> proxies_;
    std::unordered_map<std::uint32_t, Weak<Collider2D>> known_;
    std::vector<std::uint32_t> retired_;
    std::unordered_set<std::uint64_t> entered_;
    std::uint32_t nextId_ = 1;
};

}  // namespace engine
