/*
 * Stores a material's shader name, render queue, keywords and a small list of properties keyed by
 * integer id. Setters go through Slot, which finds or adds the entry, and then call Changed.
 * Getters go through Find and return a zero, empty or null value for an id that was never set.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {
namespace {
std::uint32_t nextMaterialId = 1;
// Gives GetTextureName something lasting to return by reference when there is no name.
const std::string EmptyName;
} // namespace

// The queue is worked out from shaderName because the parameter has been moved from by then. This
// needs name, shaderName and queue declared in that order.
Material::Material(std::string shader)
    : name(shader), shaderName(std::move(shader)), queue(DefaultQueueFor(shaderName)),
      materialId(nextMaterialId++) {}

// A copy takes over the settings but gets an id of its own.
Material::Material(const Material& other)
    : name(other.name), shaderName(other.shaderName), queue(other.queue), props(other.props),
      enabledKeywords(other.enabledKeywords), materialId(nextMaterialId++) {}

int Material::DefaultQueueFor(std::string_view shaderName) {
    // Matches a word anywhere in the name, case included, so "UI/Default" is queued as
    // transparent.
    for (std::string_view blended : {"Particles", "Text", "Sprite", "UI", "Transparent"})
        if (shaderName.find(blended) != std::string_view::npos) return RenderQueue::Transparent;
    return RenderQueue::Geometry;
}

int Material::BaseColorId() {
    static const int id = Shader::PropertyToID("_BaseColor");
    return id;
}

void Material::SetShader(std::string value) {
    shaderName = std::move(value);
    // Replaces any queue chosen earlier, so a custom SetRenderQueue must come after this call.
    queue = DefaultQueueFor(shaderName);
    Changed();
}

void Material::SetRenderQueue(int value) {
    if (queue == value) return;
    queue = value;
    Changed();
}

const Material::Property* Material::Find(int id) const {
    for (const Property& p : props)
        if (p.id == id) return &p;
    return nullptr;
}

// The returned reference is valid only until another property is added, since props may
// reallocate. An existing entry keeps its old value and takes the new type.
Material::Property& Material::Slot(int id, PropertyType type) {
    for (Property& p : props)
        if (p.id == id) {
            p.type = type;
            return p;
        }
    props.push_back(Property{id, type, Vector4{}, 0, {}});
    return props.back();
}

void Material::SetFloat(int id, float value) {
    Property& p = Slot(id, PropertyType::Float);
    p.value = Vector4{value, 0, 0, 0};
    Changed();
}

void Material::SetVector(int id, const Vector4& value) {
    Slot(id, PropertyType::Vector).value = value;
    Changed();
}

void Material::SetColor(int id, const Color& c) {
    Slot(id, PropertyType::Color).value = Vector4{c.r, c.g, c.b, c.a};
    Changed();
}

void Material::SetTexture(int id, std::string_view textureName) {
    Property& p = Slot(id, PropertyType::Texture);
    // A name and a direct pointer exclude each other: each SetTexture overload clears what the
    // other stores, and id 0 stands for no name.
    p.textureNameId = textureName.empty() ? 0 : Shader::PropertyToID(textureName);
    p.texture = nullptr;
    Changed();
}

void Material::SetTexture(int id, Texture* texture) {
    Property& p = Slot(id, PropertyType::Texture);
    p.textureNameId = 0;
    p.texture = texture;
    Changed();
}

float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p ? p->value.x : 0.0f;
}

Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p ? p->value : Vector4{};
}

Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color::Clear();
}

const std::string& Material::GetTextureName(int id) const {
    const Property* p = Find(id);
    if (!p) return EmptyName;
    if (p->textureNameId) return Shader::PropertyName(p->textureNameId);
    if (Texture* t = p->texture.get()) return t->name;
    return EmptyName;
}

// Yields null for a texture set by name, as that overload stores no pointer.
Texture* Material::GetTexture(int id) const {
    const Property* p = Find(id);
    return p ? p->texture.get() : nullptr;
}

void Material::EnableKeyword(int id) {
    // Keeps each keyword in the list once, so DisableKeyword need erase only one entry.
    if (IsKeywordEnabled(id)) return;
    enabledKeywords.push_back(id);
    Changed();
}

void Material::DisableKeyword(int id) {
    auto it = std::find(enabledKeywords.begin(), enabledKeywords.end(), id);
    if (it == enabledKeywords.end()) return;
    enabledKeywords.erase(it);
    Changed();
}

bool Material::IsKeywordEnabled(int id) const {
    return std::find(enabledKeywords.begin(), enabledKeywords.end(), id) != enabledKeywords.end();
}

} // namespace engine
