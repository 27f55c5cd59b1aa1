#pragma once
// A button that offers currency for a rewarded advertisement ("GainCurrency"): a watched ad adds
// currencyGain to the balance. It binds itself to the Button on its object. The label's authored
// text is the localization key of its format, with {0} where the amount goes.
//
// The pending request is class-wide, so one answer grants once however many gain buttons exist,
// and only the first answer after a click counts (a watched ad's second answer, Skipped, is late).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AdFinished;
class IntVariable;
namespace engine {
class Button;
class Text;
} // namespace engine

class GainCurrencyButton : public engine::Behaviour {
public:
    static constexpr const char* AdSourceId = "GainCurrency";

    // Designer data.
    engine::Ref<IntVariable> currencyGain;
    engine::Ref<engine::Text> currencyGainLabel;

    void Awake() override;
    // Every time the button comes up again it tells that the offer was shown (not the first time).
    void OnEnable() override;
    void OnDestroy() override;

    void OnClick();

    bool wasShown() const { return shown; }
    // A "GainCurrency" request waits for its answer.
    static bool ShouldGrantMoney() { return shouldGrantMoney; }
    // No request pending, as at a start of the app (tests).
    static void ResetPending() { shouldGrantMoney = false; }

private:
    int Gain() const;
    void OnAdFinished(const AdFinished& e);

    engine::Ref<engine::Button> button;
    bool shown = false;
    bool subscribed = false;
    static inline bool shouldGrantMoney = false;
};
