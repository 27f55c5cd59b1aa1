#pragma once
// A shader by name plus the values and keywords it is drawn with. Materials are shared by
// shared_ptr: every renderer given the same material draws with (and batches on) the same object,
// and painting one changes them all; Renderer::material() makes a private copy instead.
//
// Properties are looked up by id (Shader::PropertyToID); the string overloads are for setup
// code. Every change bumps version() so a backend can keep what it uploaded until then.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

// Draw order buckets: lower first. Above GeometryLast a material counts as transparent.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int GeometryLast = 2500;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

class Material {
public:
    enum class PropertyType : std::uint8_t { Float, Vector, Color, Texture };

    struct Property {
        int id;
        PropertyType type;
        Vector4 value;
        int textureNameId = 0; // a texture the backend finds by name
        Ref<Texture> texture;  // or a texture object
    };

    // "Lit", "Unlit", "Particles", "Text", ... The render queue starts from the shader's usual one.
    explicit Material(std::string shaderName = "Lit");
    // A copy with its own identity: same shader, values and keywords.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;

    const std::string& shader() const { return shaderName; }
    void SetShader(std::string value);
    int renderQueue() const { return queue; }
    void SetRenderQueue(int value);
    bool IsTransparent() const { return queue > RenderQueue::GeometryLast; }

    void SetFloat(int id, float value);
    void SetVector(int id, const Vector4& value);
    void SetColor(int id, const Color& value);
    void SetTexture(int id, std::string_view textureName);
    void SetTexture(int id, Texture* texture);
    // Missing properties read as 0 / clear / no texture.
    float GetFloat(int id) const;
    Vector4 GetVector(int id) const;
    Color GetColor(int id) const;
    const std::string& GetTextureName(int id) const;
    Texture* GetTexture(int id) const;
    bool HasProperty(int id) const { return Find(id) != nullptr; }

    void SetFloat(std::string_view n, float v) { SetFloat(Shader::PropertyToID(n), v); }
    void SetVector(std::string_view n, const Vector4& v) { SetVector(Shader::PropertyToID(n), v); }
    void SetColor(std::string_view n, const Color& v) { SetColor(Shader::PropertyToID(n), v); }
    void SetTexture(std::string_view n, std::string_view textureName) {
        SetTexture(Shader::PropertyToID(n), textureName);
    }
    float GetFloat(std::string_view n) const { return GetFloat(Shader::PropertyToID(n)); }
    Vector4 GetVector(std::string_view n) const { return GetVector(Shader::PropertyToID(n)); }
    Color GetColor(std::string_view n) const { return GetColor(Shader::PropertyToID(n)); }
    const std::string& GetTextureName(std::string_view n) const {
        return GetTextureName(Shader::PropertyToID(n));
    }
    bool HasProperty(std::string_view n) const { return HasProperty(Shader::PropertyToID(n)); }

    // The main colour, "_BaseColor".
    Color color() const { return GetColor(BaseColorId()); }
    void SetColor(const Color& value) { SetColor(BaseColorId(), value); }
    static int BaseColorId();

    void EnableKeyword(int id);
    void DisableKeyword(int id);
    bool IsKeywordEnabled(int id) const;
    void EnableKeyword(std::string_view n) { EnableKeyword(Shader::PropertyToID(n)); }
    void DisableKeyword(std::string_view n) { DisableKeyword(Shader::PropertyToID(n)); }
    bool IsKeywordEnabled(std::string_view n) const { return IsKeywordEnabled(Shader::PropertyToID(n)); }
    // Ids of the enabled keywords, in the order they were enabled.
    const std::vector<int>& keywords() const { return enabledKeywords; }

    const std::vector<Property>& properties() const { return props; }
    // Unique per material (copies get their own); sorts and batches draws.
    std::uint32_t id() const { return materialId; }
    std::uint32_t version() const { return materialVersion; }

    static int DefaultQueueFor(std::string_view shaderName);

private:
    const Property* Find(int id) const;
    Property& Slot(int id, PropertyType type);
    void Changed() { ++materialVersion; }

    std::string shaderName;
    int queue;
    std::vector<Property> props;
    std::vector<int> enabledKeywords;
    std::uint32_t materialId;
    std::uint32_t materialVersion = 1;
};

using MaterialHandle = std::shared_ptr<Material>;

} // namespace engine
