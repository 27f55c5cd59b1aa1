/*
 * Works by scale alone: the listed elements stay active, shrink to a thousandth, and come back to
 * exactly 1 whatever scale they had before.
 */
#include "src/ui/panels/HideUI.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void HideUI::Start() {
    engine::Log::Info("HideUI", "start");
}

void HideUI::Hide() {
    ScaleAll(HiddenScale);
    engine::Log::Info("HideUI", "Enable");
}

void HideUI::Show() {
    ScaleAll(1);
}

void HideUI::ScaleAll(float scale) {
    for (const auto& item : hideItems)
        if (engine::RectTransform* rect = item.get())
            rect->transform()->SetLocalScale(engine::Vector3{scale, scale, scale});
}
