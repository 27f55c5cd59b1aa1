#include "engine/render/UiDrawContext.h"

namespace engine {

// A quad or text that joins the backend's open batch costs no draw call of its own.
void UiDrawContext::DrawQuad(const UiQuad& quad) {
    const int calls = target.DrawUiQuad(quad);
    counters.drawCalls += calls;
    counters.uiDraws += calls;
}

void UiDrawContext::DrawText(const UiText& text) {
    if (text.text.empty()) return;
    const int calls = target.DrawUiText(text);
    counters.drawCalls += calls;
    counters.uiDraws += calls;
}

} // namespace engine
