#pragma once
// The saved level's number (counted from 1, plus offset) in the localized "LevelNumberFormat"
// ("LEVEL {0}"), refreshed whenever it is enabled and at every LevelTransitionStarted.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class LevelTransitionStarted;
namespace engine {
class Text;
}

class LevelIndexDisplay : public engine::Behaviour {
public:
    static constexpr const char* FormatKey = "LevelNumberFormat";

    int offset = 0;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

    void Refresh();
    engine::Text* text() const;

private:
    void OnLevelTransitionStarted(const LevelTransitionStarted&) { Refresh(); }

    engine::Ref<engine::Text> label;
    std::string format;
    bool subscribed = false;
};
