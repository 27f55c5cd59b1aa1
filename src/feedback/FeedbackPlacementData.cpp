/*
 * Turns the JSON text of the feedback table into entries, in two levels of strictness. Parse gives
 * up with an error when the document or its outer shape is wrong, then hands each array element to
 * ReadEntry, which logs its own errors and rejects only that element. Clips are looked up through
 * the finder passed in, so parsing itself does not depend on the SoundLibrary. Shipped ties the
 * two together by registering Parse as the loader of the content file.
 */
#include "src/feedback/FeedbackPlacementData.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/DataAssets.h"
#include "engine/resources/JsonReader.h"
#include "src/core/assets/SoundLibrary.h"

using engine::JsonReader;
using nlohmann::json;

namespace {

constexpr const char* LogName = "FeedbackPlacementData";
constexpr std::size_t LongestShownValue = 40;

// A value from the file, short and on one line, for a message.
std::string Shown(const json& value) {
    return JsonReader::Excerpt(value, LongestShownValue);
}

template <std::size_t N> std::string NameList(const std::string_view (&names)[N]) {
    std::string list;
    for (std::string_view name : names)
        list.append(list.empty() ? "" : ", ").append(name);
    return list;
}

// An enumeration member given by name; anything else fails the field with the names it may take.
template <class E, std::size_t N>
void ReadName(JsonReader& entry, std::string_view key, const std::string_view (&names)[N], E& out) {
    // A value that is no readable text ends here, with the failure left to the reader; the name
    // check below only sees text that was read.
    std::string name;
    if (!entry.String(key, name)) return;
    if (!EnumTryParse(name, names, out))
        entry.Fail(key, "unknown name \"" + name + "\"; expected one of " + NameList(names));
}

// One entry; false when it is broken and must be left out. A clip that cannot be found only
// costs the entry its sound.
bool ReadEntry(std::string_view fileName, const json& value, std::size_t index,
               const FeedbackPlacementData::ClipFinder& findClip, FeedbackEventData& out) {
    // The prefix of each message about this entry, for example "feedback.json: feedbacks[2]" for
    // the third one.
    const std::string where = std::string(fileName) + ": feedbacks[" + std::to_string(index) + "]";
    if (!value.is_object()) {
        engine::Log::Error(LogName,
                           where + ": expected an object, got " + Shown(value) + "; the entry is left out");
        return false;
    }
    // The reader gets an empty name because `where` already names the file and the entry; the two
    // are joined when the error is logged.
    JsonReader entry{"", value};
    std::string clipName;
    // An unknown field, such as a misspelt one, fails the entry before its values are read.
    if (entry.RejectUnknown({"feedbackEventType", "vibrationType", "audioClip"})) {
        ReadName(entry, "feedbackEventType", FeedbackEventData::FeedbackEventTypeNames,
                 out.feedbackEventType);
        ReadName(entry, "vibrationType", VibrationTypeNames, out.vibrationType);
        entry.String("audioClip", clipName, JsonReader::Presence::Optional);
    }
    // One check after the reads covers a failure in any of them, so `out` may be half filled here
    // and the caller must drop it on false.
    if (!entry.Ok()) {
        engine::Log::Error(LogName, where + "." + entry.Error() + "; the entry is left out");
        return false;
    }
    // A clip left out is a valid, haptic-only entry and never reaches the finder.
    if (clipName.empty()) return true;
    std::string problem;
    out.audioClip = findClip(clipName, problem);
    // An empty problem means the finder has nothing to add, so the missing clip is passed over
    // without a second message.
    if (!out.audioClip && !problem.empty())
        engine::Log::Error(LogName, where + ".audioClip: " + problem + "; the entry plays without sound");
    return true;
}

} // namespace

std::unique_ptr<FeedbackPlacementData> FeedbackPlacementData::Parse(std::string_view fileName,
                                                                    std::string_view text,
                                                                    const ClipFinder& findClip,
                                                                    std::string& error) {
    std::optional<json> document = JsonReader::Parse(fileName, text, error);
    if (!document) return nullptr;
    JsonReader table{std::string(fileName), *document};
    // Set only once the field is known to exist. The Ok check below returns before the loop could
    // use it as null or as something other than an array.
    const json* entries = nullptr;
    if (table.RejectUnknown({"feedbacks"})) {
        if (!table.Has("feedbacks")) {
            table.Fail("feedbacks", "missing field");
        } else {
            entries = &document->at("feedbacks");
            if (!entries->is_array()) table.Fail("feedbacks", "expected an array, got " + Shown(*entries));
        }
    }
    if (!table.Ok()) {
        error = table.Error();
        return nullptr;
    }
    auto data = std::make_unique<FeedbackPlacementData>();
    // The index counts positions in the file, not in the result: if the second of three entries is
    // broken, the message says feedbacks[1] and the table holds two entries.
    for (std::size_t i = 0; i < entries->size(); ++i) {
        FeedbackEventData entry;
        if (ReadEntry(fileName, (*entries)[i], i, findClip, entry))
            data->feedbacks.push_back(std::move(entry));
    }
    return data;
}

const FeedbackPlacementData* FeedbackPlacementData::Shipped() {
    // Shipped is called repeatedly, so the loader is registered by the first call only; later
    // calls go straight to Get.
    if (!engine::DataAssets::IsRegistered<FeedbackPlacementData>()) {
        engine::DataAssets::Register<FeedbackPlacementData>(
            FileName, [](std::string_view text, std::string& error) {
                auto findClip = [](std::string_view name, std::string& problem) {
                    return SoundLibrary::Find(name, problem);
                };
                return Parse(FileName, text, findClip, error);
            });
    }
    return engine::DataAssets::Get<FeedbackPlacementData>();
}
