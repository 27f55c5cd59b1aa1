/*
 * Hands out integer ids for property names and keeps the global shader values in one process-wide
 * store. Each setter goes through Touch, which finds or adds the entry for an id and queues it for
 * upload; UploadChangedGlobals later walks that queue, sends the values held by then and empties
 * it. The store takes no lock, so calls must not overlap across threads.
 */
#include "engine/render/Shader.h"

#include <map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

enum class GlobalKind : unsigned char { Float, Vector, Texture, Keyword };

struct GlobalEntry {
    int id;
    GlobalKind kind;
    Vector4 value;
    Ref<Texture> texture;
    bool keywordOn = false;
};

// Entry i of globals has its flag at isChanged[i], which is true exactly while i waits in changed.
// Entries are never removed singly, so queued indexes stay valid.
struct PropertyStore {
    std::map<std::string, int, std::less<>> ids;
    // The empty name fills slot 0, so the first real property gets id 1 and PropertyName has
    // something to return for unknown ids.
    std::vector<std::string> names{std::string()};
    // Few globals exist; a flat list beats a map and keeps the upload order.
    std::vector<GlobalEntry> globals;
    std::vector<int> changed; // indexes into globals
    std::vector<bool> isChanged;
};

PropertyStore& Properties() {
    static PropertyStore store;
    return store;
}

GlobalEntry* FindGlobal(int id) {
    for (GlobalEntry& e : Properties().globals)
        if (e.id == id) return &e;
    return nullptr;
}

// Finds or adds the entry and queues it for upload.
GlobalEntry& Touch(int id, GlobalKind kind) {
    PropertyStore& s = Properties();
    GlobalEntry* entry = FindGlobal(id);
    if (!entry) {
        s.globals.push_back(GlobalEntry{id, kind, Vector4{}, {}, false});
        s.isChanged.push_back(false);
        entry = &s.globals.back();
    }
    // The latest setter decides the kind: an id set as a float and then as a vector before an
    // upload is sent only as a vector.
    entry->kind = kind;
    auto index = static_cast<std::size_t>(entry - s.globals.data());
    // A global set three times between uploads is queued once, at its first position, and goes out
    // with its last value.
    if (!s.isChanged[index]) {
        s.isChanged[index] = true;
        s.changed.push_back(static_cast<int>(index));
    }
    return *entry;
}

} // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyStore& s = Properties();
    auto it = s.ids.find(name);
    if (it != s.ids.end()) return it->second;
    int id = static_cast<int>(s.names.size());
    s.names.emplace_back(name);
    s.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    PropertyStore& s = Properties();
    if (id <= 0 || id >= static_cast<int>(s.names.size())) return s.names[0];
    return s.names[static_cast<std::size_t>(id)];
}

void Shader::SetGlobalFloat(int id, float value) {
    Touch(id, GlobalKind::Float).value = Vector4{value, 0, 0, 0};
}
void Shader::SetGlobalVector(int id, const Vector4& value) {
    Touch(id, GlobalKind::Vector).value = value;
}
void Shader::SetGlobalColor(int id, const Color& c) {
    Touch(id, GlobalKind::Vector).value = Vector4{c.r, c.g, c.b, c.a};
}
void Shader::SetGlobalTexture(int id, Texture* texture) {
    Touch(id, GlobalKind::Texture).texture = texture;
}
void Shader::SetKeyword(int id, bool enabled) {
    Touch(id, GlobalKind::Keyword).keywordOn = enabled;
}

float Shader::GetGlobalFloat(int id) {
    const GlobalEntry* e = FindGlobal(id);
    // The kind is not checked, so an id last set as a vector reads as its x.
    return e ? e->value.x : 0.0f;
}

Vector4 Shader::GetGlobalVector(int id) {
    const GlobalEntry* e = FindGlobal(id);
    return e ? e->value : Vector4{};
}

Color Shader::GetGlobalColor(int id) {
    Vector4 v = GetGlobalVector(id);
    return FindGlobal(id) ? Color{v.x, v.y, v.z, v.w} : Color::Clear();
}

Texture* Shader::GetGlobalTexture(int id) {
    const GlobalEntry* e = FindGlobal(id);
    return e ? e->texture.get() : nullptr;
}

bool Shader::HasGlobal(int id) {
    const GlobalEntry* e = FindGlobal(id);
    return e && e->kind != GlobalKind::Keyword;
}

bool Shader::IsKeywordEnabled(int id) {
    const GlobalEntry* e = FindGlobal(id);
    return e && e->kind == GlobalKind::Keyword && e->keywordOn;
}

void Shader::UploadChangedGlobals(RenderBackend& backend) {
    PropertyStore& s = Properties();
    for (int index : s.changed) {
        const GlobalEntry& e = s.globals[static_cast<std::size_t>(index)];
        switch (e.kind) {
        case GlobalKind::Float:
            backend.SetGlobalFloat(e.id, e.value.x);
            break;
        case GlobalKind::Vector:
            backend.SetGlobalVector(e.id, e.value);
            break;
        case GlobalKind::Texture:
            backend.SetGlobalTexture(e.id, e.texture.get());
            break;
        case GlobalKind::Keyword:
            backend.SetGlobalKeyword(e.id, e.keywordOn);
            break;
        }
        // Lowering the flag lets the next Touch queue this entry again.
        s.isChanged[static_cast<std::size_t>(index)] = false;
    }
    s.changed.clear();
}

// Entries already waiting keep their place and the rest follow in list order: with 2 queued out of
// 0, 1, 2 the upload runs 2, 0, 1.
void Shader::MarkAllGlobalsChanged() {
    PropertyStore& s = Properties();
    for (std::size_t i = 0; i < s.globals.size(); ++i)
        if (!s.isChanged[i]) {
            s.isChanged[i] = true;
            s.changed.push_back(static_cast<int>(i));
        }
}

// The three lists are cleared together because the queue and flags index into globals. Ids and
// names remain, so ids cached by callers stay valid.
void Shader::ResetGlobals() {
    PropertyStore& s = Properties();
    s.globals.clear();
    s.changed.clear();
    s.isChanged.clear();
}

} // namespace engine
