#include "src/level/CoinCounter.h"

#include <string>

void CoinCounter::Show(int count) {
    if (!instance) return;
    if (engine::Text* text = instance->label.get()) text->text = std::to_string(count);
}
