#pragma once
// The in-level coin count display; coins write the count into its label.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class CoinCounter : public engine::Behaviour {
public:
    // The one counter of the scene, set when it is created.
    static inline CoinCounter* instance = nullptr;

    engine::Ref<engine::Text> label;

    // Writes count as a decimal integer into the instance's label, when there is one.
    static void Show(int count);

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
