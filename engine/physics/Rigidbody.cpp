/*
 * Keeps one table of joined bodies, sorted by GameObject address, which a body enters in Awake and
 * leaves in OnDestroy or, failing that, in its destructor. On and AttachedTo answer from that
 * table, and a counter steps with each change so that cached answers can be recognised as stale.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Entry {
    const GameObject* object;
    Rigidbody* body;
};

// Sorted by object address: colliders look their body up on every ancestor when they move,
// and a binary search over a handful of bodies is cheaper than casting every component.
std::vector<Entry>& Bodies() {
    // Allocated once and never freed, so a body destroyed during program exit still finds a live
    // table.
    static auto* bodies = new std::vector<Entry>();
    return *bodies;
}

std::uint32_t version = 0;

// Gives the first entry not below the object, which may be another object's or the end, so callers
// compare before using it.
std::vector<Entry>::iterator LowerBound(const GameObject* object) {
    auto& bodies = Bodies();
    return std::lower_bound(bodies.begin(), bodies.end(), object,
                            [](const Entry& e, const GameObject* o) { return e.object < o; });
}

} // namespace

Rigidbody::~Rigidbody() {
    Leave();
}

void Rigidbody::Awake() {
    Join();
}
void Rigidbody::OnDestroy() {
    Leave();
}

void Rigidbody::Join() {
    if (joined) return;
    auto it = LowerBound(gameObject());
    if (it != Bodies().end() && it->object == gameObject()) {
        // The extra body stays unjoined, so its own Leave returns early and cannot disturb the
        // entry of the first.
        Log::Warning("Rigidbody", gameObject()->name + " already has a Rigidbody; the extra one is ignored");
        return;
    }
    Bodies().insert(it, {gameObject(), this});
    joined = true;
    ++version;
}

void Rigidbody::Leave() {
    // Makes the second call harmless when the destructor follows OnDestroy.
    if (!joined) return;
    auto it = LowerBound(gameObject());
    if (it != Bodies().end() && it->body == this) Bodies().erase(it);
    joined = false;
    ++version;
}

Rigidbody* Rigidbody::On(const GameObject* object) {
    auto it = LowerBound(object);
    return it != Bodies().end() && it->object == object ? it->body : nullptr;
}

Rigidbody* Rigidbody::AttachedTo(const Transform* transform) {
    for (const Transform* t = transform; t; t = t->parent())
        if (Rigidbody* body = On(t->gameObject())) return body;
    return nullptr;
}

std::uint32_t Rigidbody::Version() {
    return version;
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}
void Rigidbody::MovePosition(const Vector3& position) {
    transform()->SetPosition(position);
}

} // namespace engine
