/*
 * Keeps recent frame rates in a ring buffer and writes their mean to a label every frame. Awake
 * has to run first, since it sizes the buffer and reads the format.
 */
#include "src/ui/meta/FPSCounter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "src/ui/panels/NumberFormat.h"

void FPSCounter::Awake() {
    engine::Application::SetTargetFrameRate(60);
    // At least one slot, so a zero or negative setting still gives a working ring.
    bufferLength = std::max(bufferLength, 1);
    buffer.assign(static_cast<std::size_t>(bufferLength), 0.0f);
    bufferIndex = 0;
    text = GetComponent<engine::Text>();
    // Taken before the first Update, which overwrites the label and the placeholder with it.
    if (engine::Text* label = text.get()) formatString = label->text;
}

void FPSCounter::Update() {
    if (buffer.empty()) return;
    bufferIndex = (bufferIndex + 1) % static_cast<int>(buffer.size());
    const float step = engine::Time::unscaledDeltaTime;
    // A frame of no time (a paused clock) has no rate; it counts as none rather than infinite.
    buffer[static_cast<std::size_t>(bufferIndex)] = step > 0 ? 1.0f / step : 0.0f;
    if (engine::Text* label = text.get()) NumberFormat::Write(formatString, Average(), label->text);
}

int FPSCounter::Average() const {
    if (buffer.empty()) return 0;
    float sum = 0;
    for (float rate : buffer)
        sum += rate;
    // This is the mean of rates, not of times: with two slots, frames of 10 ms and 30 ms give (100
    // + 33.3) / 2, cut to 66, not 50.
    return static_cast<int>(sum / static_cast<float>(buffer.size()));
}
