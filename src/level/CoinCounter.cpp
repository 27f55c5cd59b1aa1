/*
 * Static entry points that forward to the scene's current display and do nothing while it or the
 * referenced component is missing.
 */
#include "src/level/CoinCounter.h"

#include <string>

#include "src/ui/meta/UIAnimation.h"

void CoinCounter::Show(int count) {
    if (!instance) return;
    if (engine::Text* text = instance->label.get()) text->text = std::to_string(count);
}

void CoinCounter::PlayCurrencyAnimation() {
    if (!instance) return;
    if (UIAnimation* animation = instance->currencyAnimation.get()) animation->Play();
}
