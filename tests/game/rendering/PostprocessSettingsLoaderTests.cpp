/*
 * Feeds JSON to the post-processing settings loader and checks the settings and the log that come
 * out. Most tests start from one valid section with every effect on, change a single thing in it
 * and pass it through Load, which wraps it in a document and hands it over as text. EnabledOf then
 * reduces the result to a short list of active effects. Together they fix the rule for errors: one
 * line in the log, and only the faulty effect falls back to its defaults.
 */
#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "src/rendering/PostprocessSettingsLoader.h"

using engine::LogCapture;
using engine::LogLevel;
using nlohmann::json;

namespace {

// Every effect on, with values unlike the defaults.
json GoodSection() {
    // In this notation a list of pairs that each start with a string becomes a JSON object, while
    // a plain list of numbers, such as a colour, becomes an array.
    return json{
        {"chromaticAbberationSettings", {{"enabled", true}, {"offset", 2}}},
        {"outlineSettings",
         {{"enabled", true}, {"color", {1, 0, 0, 1}}, {"offset", 0.02}, {"threshold", 0.001}}},
        {"blurSettings", {{"enabled", true}, {"iterations", 3}, {"offset", 2}, {"downsample", 2}}},
        {"bloomSettings",
         {{"enabled", true}, {"quality", "High"}, {"intensity", 0.5}, {"offset", 2}, {"threshold", 0.9}}},
        {"adjustmentsSettings",
         {{"enabled", true}, {"saturation", 1.5}, {"contrast", 1.2}, {"brightness", 0.1}}},
        {"grainSettings", {{"enabled", true}, {"color", {0.5, 0.5, 0.5, 1}}, {"intensity", 0.25}}},
        {"vignetteSettings",
         {{"enabled", true}, {"color", {0, 0, 1, 1}}, {"intensity", 0.75}, {"radius", 0.5}}},
    };
}

// Serialises the document and goes through LoadText, so the text parser is exercised as well as
// the reading of fields. The section sits beside an unrelated "variables" entry, which the loader
// has to pass over.
MobilePostprocessingSettings Load(const json& section) {
    json document{{"variables", json::object()}, {PostprocessSettingsLoader::SectionName, section}};
    return PostprocessSettingsLoader::LoadText(document.dump());
}

// Which effects are on, as a word per effect, in a fixed order.
std::string EnabledOf(const MobilePostprocessingSettings& s) {
    std::string on;
    // Puts a comma before each name but the first: outline and grain give "outline,grain".
    auto add = [&](bool enabled, const char* name) {
        if (enabled) on.append(on.empty() ? "" : ",").append(name);
    };
    add(s.chromaticAbberationSettings.enabled, "aberration");
    add(s.outlineSettings.enabled, "outline");
    add(s.blurSettings.enabled, "blur");
    add(s.bloomSettings.enabled, "bloom");
    add(s.adjustmentsSettings.enabled, "adjustments");
    add(s.grainSettings.enabled, "grain");
    add(s.vignetteSettings.enabled, "vignette");
    return on;
}

// Must list the names in the order EnabledOf adds them.
constexpr const char* AllOn = "aberration,outline,blur,bloom,adjustments,grain,vignette";

} // namespace

TEST_CASE("the post-processing loader reads every effect's fields by name and keeps defaults for the rest") {
    LogCapture log;
    MobilePostprocessingSettings s = Load(GoodSection());
    CHECK(log.Lines().empty());
    CHECK(EnabledOf(s) == AllOn);
    CHECK(s.chromaticAbberationSettings.offset == doctest::Approx(2));
    CHECK(s.outlineSettings.color.r == doctest::Approx(1));
    CHECK(s.outlineSettings.offset == doctest::Approx(0.02));
    CHECK(s.outlineSettings.threshold == doctest::Approx(0.001));
    CHECK(s.blurSettings.iterations == 3);
    CHECK(s.blurSettings.downsample == 2);
    CHECK(s.bloomSettings.quality == BloomSettings::BloomQuality::High);
    CHECK(s.bloomSettings.intensity == doctest::Approx(0.5));
    CHECK(s.bloomSettings.threshold == doctest::Approx(0.9));
    CHECK(s.adjustmentsSettings.saturation == doctest::Approx(1.5));
    CHECK(s.adjustmentsSettings.brightness == doctest::Approx(0.1));
    CHECK(s.grainSettings.color.g == doctest::Approx(0.5));
    CHECK(s.vignetteSettings.color.b == doctest::Approx(1));
    CHECK(s.vignetteSettings.radius == doctest::Approx(0.5));

    // Only "enabled" given: everything else keeps the record's default.
    MobilePostprocessingSettings sparse = Load(json{{"bloomSettings", {{"enabled", true}}}});
    // The missing sections count as off, and none of them is an error.
    CHECK(EnabledOf(sparse) == "bloom");
    CHECK(sparse.bloomSettings.quality == BloomSettings::BloomQuality::Medium);
    CHECK(sparse.bloomSettings.threshold == doctest::Approx(0.775));

    // No section at all: every effect off, nothing reported.
    log.Clear();
    // A document without the section is valid and silent, unlike one whose section has the wrong
    // type, which is reported.
    CHECK(EnabledOf(PostprocessSettingsLoader::LoadText(R"({"variables": {}})")).empty());
    CHECK(log.Lines().empty());
}

TEST_CASE(
    "a bad post-processing value is one error naming the field, and only that effect falls back to off") {
    // The effect and field say where the value is put, "named" is the text the error must contain,
    // and "stillOn" lists all effects but the faulty one.
    struct Case {
        const char* effect;
        const char* field;
        json value;
        const char* named;
        const char* stillOn;
    };
    // The rows cover negative numbers, an unknown or numeric quality, a colour of three
    // components, a downsample of 0, a fractional iteration count, text in place of a number or a
    // flag, and a field name that does not exist.
    const Case cases[] = {
        {"bloomSettings", "intensity", -0.5, "MobilePostprocessingSettings.bloomSettings.intensity",
         "aberration,outline,blur,adjustments,grain,vignette"},
        {"bloomSettings", "quality", "Ultra", "MobilePostprocessingSettings.bloomSettings.quality",
         "aberration,outline,blur,adjustments,grain,vignette"},
        {"bloomSettings", "quality", 2, "MobilePostprocessingSettings.bloomSettings.quality",
         "aberration,outline,blur,adjustments,grain,vignette"},
        {"grainSettings", "intensity", -1, "MobilePostprocessingSettings.grainSettings.intensity",
         "aberration,outline,blur,bloom,adjustments,vignette"},
        {"vignetteSettings", "intensity", -0.1, "MobilePostprocessingSettings.vignetteSettings.intensity",
         "aberration,outline,blur,bloom,adjustments,grain"},
        {"vignetteSettings", "color", json{0, 0, 0}, "MobilePostprocessingSettings.vignetteSettings.color",
         "aberration,outline,blur,bloom,adjustments,grain"},
        {"blurSettings", "downsample", 0, "MobilePostprocessingSettings.blurSettings.downsample",
         "aberration,outline,bloom,adjustments,grain,vignette"},
        {"blurSettings", "iterations", 1.5, "MobilePostprocessingSettings.blurSettings.iterations",
         "aberration,outline,bloom,adjustments,grain,vignette"},
        {"adjustmentsSettings", "contrast", "high",
         "MobilePostprocessingSettings.adjustmentsSettings.contrast",
         "aberration,outline,blur,bloom,grain,vignette"},
        {"outlineSettings", "colour", json{0, 0, 0, 1}, "colour",
         "aberration,blur,bloom,adjustments,grain,vignette"},
        {"chromaticAbberationSettings", "enabled", "yes",
         "MobilePostprocessingSettings.chromaticAbberationSettings.enabled",
         "outline,blur,bloom,adjustments,grain,vignette"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.effect);
        CAPTURE(c.field);
        // Built anew for each row, so that exactly one value is bad at a time.
        json section = GoodSection();
        // Overwrites an existing field or adds a new one. "colour" is added beside the valid
        // "color", so that effect fails for the unknown name alone.
        section[c.effect][c.field] = c.value;
        LogCapture log;
        MobilePostprocessingSettings s = Load(section);
        // Required rather than checked, because the first line is read right after it.
        REQUIRE(log.Lines().size() == 1);
        const std::string& line = log.Lines()[0].text;
        CHECK(log.Lines()[0].level == LogLevel::Error);
        CHECK(line.find("[PostprocessSettingsLoader] design.json: ") == 0);
        CHECK(line.find(c.named) != std::string::npos);
        CHECK(EnabledOf(s) == c.stillOn);
    }
    // The effect that failed is back to its defaults, not half read.
    json section = GoodSection();
    // Two bad fields in one effect still make a single error.
    section["bloomSettings"]["threshold"] = -1;
    section["bloomSettings"]["intensity"] = -1;
    LogCapture log;
    MobilePostprocessingSettings s = Load(section);
    CHECK(log.Count(LogLevel::Error) == 1);
    // The section asks for High and 0.5, both valid before the change. Finding Medium and 1 shows
    // that the whole record was reset, including a field that was fine.
    CHECK(s.bloomSettings.quality == BloomSettings::BloomQuality::Medium);
    CHECK(s.bloomSettings.intensity == doctest::Approx(1));
}

TEST_CASE("a post-processing section that is not an object, or names an unknown effect, is reported once") {
    {
        // The inner scope ends this capture before the next one starts, so each counts only its
        // own messages.
        LogCapture log;
        CHECK(EnabledOf(Load(json::array())).empty());
        CHECK(log.Count(LogLevel::Error) == 1);
        CHECK(log.Contains("MobilePostprocessingSettings: expected an object"));
    }
    json section = GoodSection();
    // An unknown effect is reported by name but does not cost the known ones their values.
    section["sparkleSettings"] = json{{"enabled", true}};
    LogCapture log;
    // The known effects still apply.
    CHECK(EnabledOf(Load(section)) == AllOn);
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains("sparkleSettings"));
}

TEST_CASE("the shipped look reads without a complaint: colour adjustment and vignette, bloom ready at Low") {
    // The content root is shared by the whole process, so it is saved and put back as soon as
    // loading is done, before the checks.
    const std::filesystem::path previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(STILT_CONTENT_DIR);
    LogCapture log;
    MobilePostprocessingSettings s = PostprocessSettingsLoader::Load();
    engine::Resources::SetContentRoot(previous);
    CHECK(log.Lines().empty());
    CHECK(EnabledOf(s) == "adjustments,vignette");
    // Bloom is off, yet its quality is Low and not the default Medium, so the fields of a disabled
    // effect are read too.
    CHECK(s.bloomSettings.quality == BloomSettings::BloomQuality::Low);
}
