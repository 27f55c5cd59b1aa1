#include "engine/render/UiDrawContext.h"

namespace engine {

void UiDrawContext::DrawQuad(const UiQuad& quad) {
    target.DrawUiQuad(quad);
    ++counters.drawCalls;
    ++counters.uiDraws;
}

void UiDrawContext::DrawText(const UiText& text) {
    if (text.text.empty()) return;
    target.DrawUiText(text);
    ++counters.drawCalls;
    ++counters.uiDraws;
}

} // namespace engine
