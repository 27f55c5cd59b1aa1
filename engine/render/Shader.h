#pragma once
// Shader property names as integer ids, and the global shader values every material falls back to.
// Setup code turns names into ids once (PropertyToID); per-frame code passes ids, so the frame
// never hashes a string. Globals set here reach the backend at the next camera or command buffer.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class RenderBackend;
class Texture;

class Shader {
public:
    // Stable for the life of the process; 0 never names a property.
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an unknown id.
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalColor(int id, const Color& value);
    static void SetGlobalTexture(int id, Texture* texture);
    static void SetGlobalFloat(std::string_view name, float value) {
        SetGlobalFloat(PropertyToID(name), value);
    }
    static void SetGlobalVector(std::string_view name, const Vector4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    static void SetGlobalColor(std::string_view name, const Color& value) {
        SetGlobalColor(PropertyToID(name), value);
    }

    // Unset globals read as zero / no texture.
    static float GetGlobalFloat(int id);
    static Vector4 GetGlobalVector(int id);
    static Color GetGlobalColor(int id);
    static Texture* GetGlobalTexture(int id);
    static bool HasGlobal(int id);

    // Global keywords switch shader variants for every material at once.
    static void EnableKeyword(int id) { SetKeyword(id, true); }
    static void DisableKeyword(int id) { SetKeyword(id, false); }
    static void EnableKeyword(std::string_view name) { SetKeyword(PropertyToID(name), true); }
    static void DisableKeyword(std::string_view name) { SetKeyword(PropertyToID(name), false); }
    static void SetKeyword(int id, bool enabled);
    static bool IsKeywordEnabled(int id);
    static bool IsKeywordEnabled(std::string_view name) { return IsKeywordEnabled(PropertyToID(name)); }

    // Sends every global changed since the last upload to the backend, in the order first changed.
    static void UploadChangedGlobals(RenderBackend& backend);
    // Marks every global as changed, e.g. for a backend that has just been created.
    static void MarkAllGlobalsChanged();
    // Forgets every global value and keyword (the ids stay). For tests and tools.
    static void ResetGlobals();
};

} // namespace engine
