#pragma once
// The designer's feedback table (content/feedback.json): which haptic and which sound answer each
// feedback event. Several entries may answer one event; all of them play, in table order.
//   {"feedbacks": [
//     {"feedbackEventType": "CurrencyGain", "vibrationType": "LightImpact", "audioClip": "coin.wav"},
//     ...]}
// Event and vibration types are given by name; audioClip names a sound file and may be left out.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "src/feedback/FeedbackEventData.h"

class FeedbackPlacementData {
public:
    static constexpr const char* FileName = "feedback.json";

    // The clip of a file name, or null with the reason (empty: nothing to add, already said).
    using ClipFinder =
        std::function<engine::AudioClipHandle(std::string_view fileName, std::string& problem)>;

    std::vector<FeedbackEventData> feedbacks;

    // A text that holds no table gives null and one line in error naming the file. Within a table,
    // a broken entry is left out and an entry whose clip cannot be found keeps only its haptic: each
    // logs one error naming the file, the entry and the field, and the rest of the table stays.
    static std::unique_ptr<FeedbackPlacementData> Parse(std::string_view fileName, std::string_view text,
                                                        const ClipFinder& findClip, std::string& error);

    // The shipped table from the content folder, with clips from the SoundLibrary, read once per
    // process (the scene is rebuilt after every level). Null when the file holds no table (logged).
    static const FeedbackPlacementData* Shipped();
};
