/*
 * Holds the event catalogue to what analytics, traces and scripts rely on. EventRegistry is
 * compared with a table kept by hand, so adding an event or changing an analytics mark means
 * changing this test too. Trace text is collected by an observer on the event queue, while events
 * raised from JSON are read back through Last of their class.
 */
#include <doctest/doctest.h>

#include <set>

#include "src/core/events/AdFinished.h"
#include "src/core/events/EventRegistry.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/ScoreAdded.h"

using Nimbo::EventRegistry;

namespace {
// The queue calls the observer as a plain function with no object, so the lines are static. They
// outlast a case and must be cleared before use.
struct Capture {
    static inline std::vector<std::string> lines;
    static void Observe(const Nimbo::Internal::AbstractEvent& e) {
        std::string line;
        EventRegistry::WriteFields(e, line);
        lines.push_back(line);
    }
};
} // namespace

TEST_CASE("the catalogue: every class once, with the analytics marks of its table") {
    std::set<std::string> names;
    for (const auto* d : EventRegistry::All())
        CHECK(names.insert(d->name).second);
    CHECK(names.size() == 46); // 45 game events and EventProcessed

    struct Marked {
        const char* event;
        std::vector<std::string> parameters; // empty: marked without parameters
    };
    const Marked marked[] = {
        {"LevelStarted", {"LevelIndex"}},
        {"LevelFinished", {"LevelIndex", "LevelResult", "TotalScore"}},
        {"ComboMultiplierChanged", {"ComboMultiplier"}},
        {"ReviveUsed", {}},
        {"ReviveDeclined", {}},
        {"AdRequested", {"AdType", "SourceId"}},
        {"AdFinished", {"AdType", "AdResult", "SourceId"}},
        {"AdLureShown", {"SourceId"}},
        {"CollectibleUnlocked", {"CollectibleId", "CollectibleType"}},
        {"CollectionPanelRequested", {}},
        {"RatingSubmitted", {"Rating"}},
        {"DailyActivityDetected", {"IsFirstDailySession", "ConsecutiveDaysCount"}},
    };
    std::set<std::string> markedNames;
    for (const Marked& m : marked) {
        CAPTURE(m.event);
        const auto* d = EventRegistry::Find(m.event);
        REQUIRE(d);
        CHECK(d->analytics);
        std::vector<std::string> parameters;
        // Names are collected in the order of the fields and compared as a list, so a reordered,
        // missing or additional analytics field fails as well.
        for (const auto& f : d->fields)
            if (f.analytics) parameters.push_back(f.name);
        CHECK(parameters == m.parameters);
        markedNames.insert(m.event);
    }
    // The reverse direction: an event that is marked but absent from the table fails, and its name
    // is printed.
    for (const auto* d : EventRegistry::All())
        if (!markedNames.count(d->name)) CHECK_MESSAGE(!d->analytics, d->name);
}

TEST_CASE("trace fields: enumerations by name, derived getters left out, EventProcessed by inner class") {
    Capture::lines.clear();
    // Installed after the lines are cleared and taken off again below, because the observer is
    // shared by the whole queue and would go on recording events of other cases.
    Nimbo::Internal::EventQueue::SetObserver(&Capture::Observe);
    LevelFinished::Raise(2, LevelResult::Completed, 17);
    ScoreAdded::Raise(1, 5, engine::Vector3{0, 0.5f, 0});
    Nimbo::Internal::EventQueue::SetObserver(nullptr);
    // Two raises give four lines, as the observer also sees each EventProcessed, which names the
    // class of its inner event without repeating the fields. The text has no outer braces because
    // WriteFields appends members alone.
    CHECK(Capture::lines ==
          std::vector<std::string>{
              R"("event":"LevelFinished","LevelIndex":2,"LevelResult":"Completed","TotalScore":17)",
              R"("event":"EventProcessed","InnerEvent":"LevelFinished")",
              R"("event":"ScoreAdded","Score":1,"TotalScore":5,"SourcePosition":{"x":0,"y":0.5,"z":0})",
              R"("event":"EventProcessed","InnerEvent":"ScoreAdded")",
          });
}

TEST_CASE("raising from a script's JSON: fields set by name, errors say what and where") {
    // One string serves all calls below; the exact comparisons hold because each failure replaces
    // its content.
    std::string error;
    REQUIRE(EventRegistry::RaiseFromJson(
        "AdFinished", R"({"AdType":"Rewarded","AdResult":"Watched","SourceId":"Revive"})", error));
    // Last must hold an event before the checks below dereference it.
    REQUIRE(AdFinished::Last());
    CHECK(AdFinished::Last()->AdType == AdType::Rewarded);
    CHECK(AdFinished::Last()->AdResult == AdResult::Watched);
    CHECK(AdFinished::Last()->SourceId == "Revive");

    REQUIRE(
        EventRegistry::RaiseFromJson("LevelStarted", "{}", error)); // every field may be left at its default
    CHECK(LevelStarted::Last()->LevelIndex == 0);

    struct Case {
        const char* event;
        const char* json;
        const char* message;
    };
    // An array is valid JSON and "{oops" is not, yet both get the same message. Nothing is
    // converted on the way: 1.5 is refused and not cut to 1, and an unknown member name does not
    // fall back to a default. DisplayIndex is answered like a misspelt name.
    const Case bad[] = {
        {"NoSuch", "{}", "unknown event 'NoSuch'"},
        {"LevelStarted", "[1]", "the payload of LevelStarted must be a JSON object"},
        {"LevelStarted", "{oops", "the payload of LevelStarted must be a JSON object"},
        {"LevelStarted", R"({"Level":1})", "LevelStarted has no field 'Level'"},
        {"LevelStarted", R"({"LevelIndex":1.5})", "LevelStarted.LevelIndex: expected an integer"},
        {"LevelStarted", R"({"DisplayIndex":1})", "LevelStarted has no field 'DisplayIndex'"},
        {"LevelFinished", R"({"LevelResult":"Won"})",
         "LevelFinished.LevelResult: expected the name of a member"},
        {"SavableChanged", R"({"Savable":1})", "SavableChanged.Savable cannot be set from a script"},
    };
    for (const Case& c : bad) {
        CAPTURE(c.json);
        CHECK_FALSE(EventRegistry::RaiseFromJson(c.event, c.json, error));
        CHECK(error == c.message);
    }
}
