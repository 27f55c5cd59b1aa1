// Reading the feedback table: whole-file problems, broken entries, missing clips, the shipped table.
#include <doctest/doctest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/DataAssets.h"
#include "engine/resources/Resources.h"
#include "src/core/assets/SoundLibrary.h"
#include "src/feedback/FeedbackPlacementData.h"

using engine::LogCapture;
using engine::LogLevel;
using Feedback = FeedbackEventData::FeedbackEventType;

namespace {

// Finds every clip but "missing.wav", which it reports as a missing file would be.
engine::AudioClipHandle FindClip(std::string_view name, std::string& problem) {
    // A missing clip is told by both results together: a null handle and the reason in problem.
    // Parse puts the file, entry and field in front of that reason.
    if (name == "missing.wav") {
        problem = "sounds/missing.wav: no such sound file";
        return nullptr;
    }
    return engine::AudioClip::Tone(std::string(name), 440, 0.1f, 8000);
}

// Problems come back in two ways. A text that is no table gives null and fills error, while a
// problem inside one entry goes to the log and the table is still returned. The fixed file name is
// what the expected messages begin with.
std::unique_ptr<FeedbackPlacementData> Parse(const std::string& text, std::string& error) {
    return FeedbackPlacementData::Parse("feedback.json", text, FindClip, error);
}

// A table of a good entry, the entry under test and another good entry.
std::string Around(const std::string& entry) {
    // The entry under test lands at index 1, which is why the expected messages say feedbacks[1].
    // The neighbours show that reading goes on past a bad entry, and the last one has no
    // audioClip.
    return R"({"feedbacks": [
        {"feedbackEventType": "CurrencyGain", "vibrationType": "LightImpact", "audioClip": "coin.wav"},
        )" +
           entry + R"(,
        {"feedbackEventType": "FailWall", "vibrationType": "HeavyImpact"}]})";
}

} // namespace

// Entries 0 and 1 share the type CurrencyGain and both stay: a repeated type is neither merged nor
// reported.
TEST_CASE("a table reads every entry with its types and clip, audioClip may be left out") {
    LogCapture log;
    std::string error;
    auto table = Parse(Around(R"({"feedbackEventType": "CurrencyGain", "vibrationType": "Success",
                                  "audioClip": "coin2.wav"})"),
                       error);
    REQUIRE_MESSAGE(table, error);
    // The last entry's absent audioClip must not be logged as a problem.
    CHECK(log.Lines().empty());
    REQUIRE(table->feedbacks.size() == 3);
    const FeedbackEventData& second = table->feedbacks[1];
    CHECK(second.feedbackEventType == Feedback::CurrencyGain);
    CHECK(second.vibrationType == VibrationType::Success);
    REQUIRE(second.audioClip);
    CHECK(second.audioClip->name() == "coin2.wav");
    CHECK(table->feedbacks[2].feedbackEventType == Feedback::FailWall);
    CHECK_FALSE(table->feedbacks[2].audioClip);
}

TEST_CASE("a broken entry is left out with one error naming the file, the entry and the field") {
    // The message is matched as a part of the logged line. Two of them stop at the colon after the
    // field, so the wording of a wrong-type error can change without breaking the test.
    struct Case {
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {R"({"feedbackEventType": "CurrencyGain", "vibrationType": "Buzz"})",
         "feedback.json: feedbacks[1].vibrationType: unknown name \"Buzz\""},
        {R"({"feedbackEventType": "CoinTaken", "vibrationType": "Success"})",
         "feedback.json: feedbacks[1].feedbackEventType: unknown name \"CoinTaken\""},
        {R"({"vibrationType": "Success"})", "feedback.json: feedbacks[1].feedbackEventType: missing field"},
        {R"({"feedbackEventType": "FinishLine"})",
         "feedback.json: feedbacks[1].vibrationType: missing field"},
        {R"({"feedbackEventType": 5, "vibrationType": "Success"})",
         "feedback.json: feedbacks[1].feedbackEventType:"},
        {R"({"feedbackEventType": "FinishLine", "vibrationType": "Success", "audioClip": 3})",
         "feedback.json: feedbacks[1].audioClip:"},
        {R"({"feedbackEventType": "FinishLine", "vibrationType": "Success", "sound": "a.wav"})",
         "feedback.json: feedbacks[1].sound: unknown field"},
        {R"("FinishLine")", "feedback.json: feedbacks[1]: expected an object, got \"FinishLine\""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.entry);
        // A new capture for each case keeps the counts below from adding up over the loop.
        LogCapture log;
        std::string error;
        auto table = Parse(Around(c.entry), error);
        REQUIRE_MESSAGE(table, error);
        CHECK(log.Count(LogLevel::Error) == 1);
        // Together with the count above this rules out an extra warning or info line beside the
        // error.
        CHECK(log.Lines().size() == 1);
        CHECK(log.Contains(LogLevel::Error, std::string("[FeedbackPlacementData] ") + c.message));
        // Two entries are left, the first and the last of the three, in their old order: the
        // broken one is dropped whole and leaves no blank in its place.
        REQUIRE(table->feedbacks.size() == 2);
        CHECK(table->feedbacks[0].feedbackEventType == Feedback::CurrencyGain);
        CHECK(table->feedbacks[1].feedbackEventType == Feedback::FailWall);
    }
}

TEST_CASE("an entry whose clip is missing keeps its haptic, with one error naming the entry") {
    LogCapture log;
    std::string error;
    auto table = Parse(
        Around(
            R"({"feedbackEventType": "FailWater", "vibrationType": "Failure", "audioClip": "missing.wav"})"),
        error);
    REQUIRE_MESSAGE(table, error);
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains(LogLevel::Error,
                       "feedback.json: feedbacks[1].audioClip: sounds/missing.wav: no such sound file"));
    // Unlike a broken entry, this one stays in the table. An audioClip of the wrong type, such as
    // the 3 in the test above, costs the whole entry; a well-formed name without a file costs just
    // the sound.
    REQUIRE(table->feedbacks.size() == 3);
    CHECK(table->feedbacks[1].feedbackEventType == Feedback::FailWater);
    CHECK(table->feedbacks[1].vibrationType == VibrationType::Failure);
    CHECK_FALSE(table->feedbacks[1].audioClip);
}

TEST_CASE("a text that holds no table gives one error naming the file") {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"feedbacks\": [", "feedback.json: parse error"},
        {"[]", "feedback.json: expected an object"},
        {"{}", "feedback.json: feedbacks: missing field"},
        {R"({"feedbacks": {"a": 1}})", "feedback.json: feedbacks: expected an array"},
        {R"({"feedbacks": [], "extra": 1})", "feedback.json: extra: unknown field"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        LogCapture log;
        std::string error;
        // The text is refused as a whole, so an unknown field beside a valid empty list also gives
        // no table.
        CHECK_FALSE(Parse(c.text, error));
        CHECK(error.starts_with(c.message));
        // The caller gets the reason in error and decides what to do with it; Parse itself logs
        // nothing here.
        CHECK(log.Lines().empty());
    }
}

TEST_CASE("the shipped table gives every feedback type a haptic and a synthesized sound") {
    // Both folders are set and the cached assets cleared before the first call to Shipped, so that
    // the table is read from these folders and not left over from an earlier test.
    engine::Resources::SetContentRoot(STILT_CONTENT_DIR);
    SoundLibrary::SetFolder(STILT_SOUNDS_DIR);
    engine::DataAssets::Clear();
    LogCapture log;
    const FeedbackPlacementData* table = FeedbackPlacementData::Shipped();
    REQUIRE(table);
    CHECK(log.Lines().empty());
    // A set, since a type may have several entries: what counts is how many different types
    // appear.
    std::set<Feedback> covered;
    for (const FeedbackEventData& entry : table->feedbacks) {
        CAPTURE(ToString(entry.feedbackEventType));
        CHECK(entry.vibrationType != VibrationType::None);
        CHECK(entry.audioClip);
        // CHECK goes on after a failure, so a null clip has to be kept from the dereference.
        if (entry.audioClip) CHECK(entry.audioClip->length() > 0);
        covered.insert(entry.feedbackEventType);
    }
    // The names array has one name per type, so a type added without an entry in the shipped table
    // fails here.
    CHECK(covered.size() == std::size(FeedbackEventData::FeedbackEventTypeNames));
    // Read once: the scene rebuilt after every level gets the same table.
    CHECK(FeedbackPlacementData::Shipped() == table);
    // The table pointer is not used past this point; the caches are emptied for the tests that
    // follow.
    engine::DataAssets::Clear();
    SoundLibrary::Clear();
}
