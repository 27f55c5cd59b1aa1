/*
 * Reads the designer's JSON file into the seven effect records. The text is parsed once, the
 * section is checked as a whole, and then each effect is read by its own reader into a staged
 * record that replaces the target only if nothing failed. A fault inside one effect is logged and
 * leaves that effect at its defaults, while one that spoils the whole document or section leaves
 * them all so. Values missing from the file keep the defaults of the record classes.
 */
#include "src/rendering/PostprocessSettingsLoader.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

using engine::JsonReader;

namespace {

constexpr auto Optional = JsonReader::Presence::Optional;

void Report(const std::string& problem) {
    engine::Log::Error("PostprocessSettingsLoader", problem);
}

// A value as the designer wrote it, for a message.
std::string AsWritten(const JsonReader& effect, std::string_view key) {
    // `at` throws on a missing key, so ask only for a key the effect is known to have.
    return JsonReader::Excerpt(effect.Value().at(std::string(key)), 40);
}

// Intensities darken, brighten or mix by their amount: below 0 they mean nothing.
void NonNegative(JsonReader& effect, std::string_view key, float& out) {
    // Read into a local first, so a refused number never reaches `out`.
    float value = out;
    if (!effect.Float(key, value, Optional)) return;
    if (value < 0) {
        effect.Fail(key, "must be 0 or more, got " + AsWritten(effect, key));
        return;
    }
    out = value;
}

void ReadColor(JsonReader& effect, std::string_view key, engine::Color& out) {
    auto field = effect.Value().find(key);
    if (field == effect.Value().end()) return;
    // The length is settled before reading, because the callback below writes to `parts[i]` and
    // there are just four places. A value that is no array goes on to the reader's own array
    // check.
    if (field->is_array() && field->size() != 4) {
        effect.Fail(key, "expected 4 numbers [r, g, b, a], got " + std::to_string(field->size()));
        return;
    }
    // Starts from the present colour, so the default has a value in every channel before reading.
    std::array<float, 4> parts{out.r, out.g, out.b, out.a};
    effect.Array(key, [&](JsonReader& part, std::size_t i) { part.Float(parts[i]); });
    out = engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

void ReadQuality(JsonReader& effect, BloomSettings::BloomQuality& out) {
    std::string name;
    // Looks for the key first because the string is then read as required; without it the default
    // quality stays.
    if (!effect.Has("quality") || !effect.String("quality", name)) return;
    if (!BloomSettings::QualityFromName(name, out))
        effect.Fail("quality", "unknown quality \"" + name + "\" (known: Low, Medium, High)");
}

void Read(JsonReader& effect, BloomSettings& s) {
    // Comes first in each Read: a misspelt key stops the reading, and the failure makes ReadEffect
    // drop the whole effect.
    if (!effect.RejectUnknown({"enabled", "quality", "intensity", "offset", "threshold"})) return;
    effect.Bool("enabled", s.enabled, Optional);
    ReadQuality(effect, s.quality);
    NonNegative(effect, "intensity", s.intensity);
    effect.Float("offset", s.offset, Optional);
    effect.Float("threshold", s.threshold, Optional);
}

void Read(JsonReader& effect, BlurSettings& s) {
    if (!effect.RejectUnknown({"enabled", "iterations", "offset", "downsample"})) return;
    effect.Bool("enabled", s.enabled, Optional);
    // No range check here: the pass treats 0 or fewer iterations as no blur.
    effect.Int("iterations", s.iterations, Optional);
    effect.Float("offset", s.offset, Optional);
    // It divides the screen size.
    if (effect.Int("downsample", s.downsample, Optional) && s.downsample < 1)
        effect.Fail("downsample", "must be 1 or more, got " + AsWritten(effect, "downsample"));
}

void Read(JsonReader& effect, ChromaticAberrationSettings& s) {
    if (!effect.RejectUnknown({"enabled", "offset"})) return;
    effect.Bool("enabled", s.enabled, Optional);
    // A negative offset is accepted; the record then keeps its keyword off, as it does for 0.
    effect.Float("offset", s.offset, Optional);
}

void Read(JsonReader& effect, ColorAdjustmentSettings& s) {
    if (!effect.RejectUnknown({"enabled", "saturation", "contrast", "brightness"})) return;
    effect.Bool("enabled", s.enabled, Optional);
    // These three take any number, so brightness may go below 0.
    effect.Float("saturation", s.saturation, Optional);
    effect.Float("contrast", s.contrast, Optional);
    effect.Float("brightness", s.brightness, Optional);
}

void Read(JsonReader& effect, GrainSettings& s) {
    if (!effect.RejectUnknown({"enabled", "color", "intensity"})) return;
    effect.Bool("enabled", s.enabled, Optional);
    // Colour and intensity report their own failures to the reader, so no result is checked here.
    ReadColor(effect, "color", s.color);
    NonNegative(effect, "intensity", s.intensity);
}

void Read(JsonReader& effect, VignetteSettings& s) {
    if (!effect.RejectUnknown({"enabled", "color", "intensity", "radius"})) return;
    effect.Bool("enabled", s.enabled, Optional);
    ReadColor(effect, "color", s.color);
    NonNegative(effect, "intensity", s.intensity);
    effect.Float("radius", s.radius, Optional);
}

void Read(JsonReader& effect, ScreenDepthOutlineSettings& s) {
    if (!effect.RejectUnknown({"enabled", "color", "offset", "threshold"})) return;
    effect.Bool("enabled", s.enabled, Optional);
    ReadColor(effect, "color", s.color);
    effect.Float("offset", s.offset, Optional);
    effect.Float("threshold", s.threshold, Optional);
}

// Each effect is read on its own, so one bad effect turns off that effect alone.
template <class Record> void ReadEffect(const nlohmann::json& document, std::string_view key, Record& out) {
    // A new reader for each effect, so a failure recorded for one cannot count against the next.
    JsonReader root(PostprocessSettingsLoader::FileName, document);
    // Begins with the class defaults, which is what a missing section, effect or key leaves in
    // place.
    Record staged;
    // Both levels are optional: a file without the section, or without this effect, is no error.
    root.Object(
        PostprocessSettingsLoader::SectionName,
        [&](JsonReader& section) {
            section.Object(
                key, [&](JsonReader& effect) { Read(effect, staged); }, Optional);
        },
        Optional);
    if (root.Ok()) {
        out = staged;
        return;
    }
    Report(root.Error() + "; this effect is off");
    // The target is reset rather than left alone, so no half-read values remain.
    out = Record{};
}

// The section itself: absent, or an object. An effect name it does not know is reported and the
// known effects still apply.
bool CheckSection(const nlohmann::json& document) {
    auto section = document.find(PostprocessSettingsLoader::SectionName);
    if (section == document.end()) return true;
    JsonReader root(PostprocessSettingsLoader::FileName, document);
    root.Object(PostprocessSettingsLoader::SectionName, [](JsonReader& effects) {
        effects.RejectUnknown({"chromaticAbberationSettings", "outlineSettings", "blurSettings",
                               "bloomSettings", "adjustmentsSettings", "grainSettings", "vignetteSettings"});
    });
    // Asked before the general error check, since only this case ends the loading; an unknown
    // effect name is just logged below.
    if (!section->is_object()) {
        Report(root.Error() + "; post-processing is off");
        return false;
    }
    if (!root.Ok()) Report(root.Error());
    return true;
}

} // namespace

// A file that cannot be read is logged and gives default records, so the caller gets a usable
// result in either case.
MobilePostprocessingSettings PostprocessSettingsLoader::Load() {
    std::string text, error;
    if (!engine::Resources::ReadText(FileName, text, error)) {
        Report(error + "; post-processing is off");
        return {};
    }
    return LoadText(text);
}

// Does the same work on text already in memory. It returns default records if the text does not
// parse.
MobilePostprocessingSettings PostprocessSettingsLoader::LoadText(std::string_view text) {
    MobilePostprocessingSettings settings;
    std::string error;
    std::optional<nlohmann::json> document = JsonReader::Parse(FileName, text, error);
    if (!document) {
        Report(error + "; post-processing is off");
        return settings;
    }
    if (!document->is_object() || !CheckSection(*document)) return settings;
    // These keys must match the list in CheckSection letter for letter, including the doubled b in
    // the first; a key present here alone would be reported as unknown. The order of the calls
    // does not matter, as each fills a different record.
    ReadEffect(*document, "chromaticAbberationSettings", settings.chromaticAbberationSettings);
    ReadEffect(*document, "outlineSettings", settings.outlineSettings);
    ReadEffect(*document, "blurSettings", settings.blurSettings);
    ReadEffect(*document, "bloomSettings", settings.bloomSettings);
    ReadEffect(*document, "adjustmentsSettings", settings.adjustmentsSettings);
    ReadEffect(*document, "grainSettings", settings.grainSettings);
    ReadEffect(*document, "vignetteSettings", settings.vignetteSettings);
    return settings;
}
