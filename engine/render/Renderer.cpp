#include "engine/render/Renderer.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<Renderer*>& List() {
    static std::vector<Renderer*> list;
    return list;
}
} // namespace

const std::vector<Renderer*>& Renderer::Enabled() {
    return List();
}

const Matrix4x4& Renderer::InstanceMatrix() const {
    return transform()->localToWorldMatrix();
}

Renderer::~Renderer() {
    // Normally gone at OnDisable; a renderer destroyed without the lifecycle must not linger.
    if (listIndex >= 0) OnDisable();
}

void Renderer::SetSharedMaterial(MaterialHandle value) {
    current = std::move(value);
    ownsCopy = false;
}

const MaterialHandle& Renderer::material() {
    if (!ownsCopy && current) {
        auto copy = std::make_shared<Material>(*current);
        copy->name = current->name + " (Instance)";
        current = std::move(copy);
        ownsCopy = true;
    }
    return current;
}

bool Renderer::isVisible() const {
    // The pipeline renders after Update, so "last frame" is this frame once it has been drawn.
    return visibleFrame >= Time::frameCount - 1 && visibleFrame >= 0;
}

void Renderer::OnEnable() {
    if (listIndex >= 0) return;
    auto& list = List();
    listIndex = static_cast<std::int32_t>(list.size());
    list.push_back(this);
}

void Renderer::OnDisable() {
    if (listIndex < 0) return;
    auto& list = List();
    // Swap-remove: the pipeline sorts anyway, so the order here does not matter.
    Renderer* last = list.back();
    list[static_cast<std::size_t>(listIndex)] = last;
    last->listIndex = listIndex;
    list.pop_back();
    listIndex = -1;
}

} // namespace engine
