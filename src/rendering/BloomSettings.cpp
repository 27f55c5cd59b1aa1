/*
 * Hands the bloom values to the shaders, with the keyword applied through the given material and
 * the three numbers set as global shader properties, and turns quality names into enum values.
 */
#include "src/rendering/BloomSettings.h"

#include <utility>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using engine::Shader;

namespace {

struct BloomIds {
    int keyword = Shader::PropertyToID(BloomSettings::Keyword);
    int intensity = Shader::PropertyToID("_BloomIntensity");
    int threshold = Shader::PropertyToID("_BloomThreshold");
    int offset = Shader::PropertyToID("_BloomOffset");
};

// The ids are looked up on the first call and then shared by all instances.
const BloomIds& Ids() {
    static const BloomIds ids;
    return ids;
}

} // namespace

void BloomSettings::SetPropertiesToMaterial(engine::Material& material) {
    const BloomIds& ids = Ids();
    // Comes before the early return so that switching bloom off also reaches the material; the
    // globals then keep their last values.
    ApplyKeyword(material, ids.keyword, enabled);
    if (!enabled) return;
    Shader::SetGlobalFloat(ids.intensity, intensity);
    Shader::SetGlobalFloat(ids.threshold, threshold);
    Shader::SetGlobalFloat(ids.offset, offset);
}

bool BloomSettings::QualityFromName(std::string_view name, BloomQuality& out) {
    constexpr std::pair<std::string_view, BloomQuality> Qualities[] = {
        {"Low", BloomQuality::Low},
        {"Medium", BloomQuality::Medium},
        {"High", BloomQuality::High},
    };
    // The match is exact, so "low" returns false.
    for (const auto& [known, quality] : Qualities)
        if (name == known) {
            out = quality;
            return true;
        }
    return false;
}
