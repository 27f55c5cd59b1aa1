#include "src/level/LevelModuleRow.h"

#include <map>
#include <tuple>

#include <string_view>

#include "engine/core/UnownedHandle.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "src/level/LevelMaker.h"

namespace {

constexpr std::string_view NeverPainted = "Background";
constexpr std::string_view NotAnimated = "Ramp";
constexpr int PlaySteps = 32;
constexpr int BonusSteps = 100;
constexpr float StepSeconds = 0.01f;

bool StartsWith(const std::string& name, std::string_view prefix) {
    return name.starts_with(prefix);
}

// The builder's easing curve; a plain line when there is no builder (tools, tests).
float Ease(float t) {
    LevelMaker* maker = LevelMaker::instance;
    return maker ? maker->paintAfterAnimation.Evaluate(t) : t;
}

} // namespace

namespace {

// Rows painted alike share one material per (template material, colour), so a whole coloured
// track still draws as a few batches; only a repaint animation gives a row copies of its own.
engine::MaterialHandle PaintedMaterial(const engine::MaterialHandle& from, const engine::Color& color) {
    struct Key {
        std::uint32_t material;
        engine::Color color;
        bool operator<(const Key& o) const {
            return std::tie(material, color.r, color.g, color.b, color.a) <
                   std::tie(o.material, o.color.r, o.color.g, o.color.b, o.color.a);
        }
    };
    // Kept for the life of the process; the handles given out do not count references.
    static auto& materials = *new std::map<Key, engine::MaterialHandle>();
    // A row paints its renderers one after another with the same few materials and one colour.
    static Key lastKey{0, {}};
    static engine::MaterialHandle* last = nullptr;
    const Key key{from->id(), color};
    if (last && !(key < lastKey) && !(lastKey < key)) return *last;
    auto [entry, made] = materials.try_emplace(key);
    if (made) {
        auto* painted = new engine::Material(*from);
        painted->SetColor(color);
        entry->second = engine::UnownedHandle(painted);
    }
    lastKey = key;
    last = &entry->second;
    return *last;
}

} // namespace

void LevelModuleRow::SetColor(const engine::Color& color) {
    col = color;
    engine::Transform* root = floor.get();
    if (!root) return;
    std::vector<engine::MeshRenderer*> renderers;
    root->gameObject()->GetComponentsInChildren(renderers);
    for (engine::MeshRenderer* renderer : renderers) {
        if (StartsWith(renderer->gameObject()->name, NeverPainted)) continue;
        if (const engine::MaterialHandle& current = renderer->sharedMaterial())
            renderer->SetSharedMaterial(PaintedMaterial(current, color));
        else
            renderer->material()->SetColor(color);
    }
}

void LevelModuleRow::SetColorAnimate(const engine::Color& color) {
    StartRoutine(SetColorAnimateCoroutine(color));
}

void LevelModuleRow::BonusColorAnimate() {
    StartRoutine(BonusColorAnimateCoroutine());
}

void LevelModuleRow::CollectAnimatedRenderers(std::vector<engine::MeshRenderer*>& out) const {
    out.clear();
    engine::Transform* root = floor.get();
    if (!root) return;
    root->gameObject()->GetComponentsInChildren(out);
    std::erase_if(out, [](engine::MeshRenderer* renderer) {
        const std::string& name = renderer->gameObject()->name;
        return StartsWith(name, NeverPainted) || StartsWith(name, NotAnimated);
    });
}

void LevelModuleRow::Paint(const std::vector<engine::MeshRenderer*>& renderers, const engine::Color& color) {
    // Each step's colour is shared by every row painted through it: the same easing from the
    // same colours gives the same steps, so a repaint soon finds all of them made.
    for (engine::MeshRenderer* renderer : renderers) {
        if (const engine::MaterialHandle& current = renderer->sharedMaterial())
            renderer->SetSharedMaterial(PaintedMaterial(current, color));
        else
            renderer->material()->SetColor(color);
    }
}

void LevelModuleRow::PrepareRepaint() {
    CollectAnimatedRenderers(repainted);
}

// The renderers are gathered once: the floor's children do not change while the row is painted.
engine::Routine LevelModuleRow::SetColorAnimateCoroutine(engine::Color color) {
    const engine::Color start = col;
    if (repainted.empty()) PrepareRepaint();
    const std::vector<engine::MeshRenderer*>& renderers = repainted;
    for (int n = 0; n < PlaySteps; ++n) {
        const float t = Ease(static_cast<float>(n) / PlaySteps);
        Paint(renderers, engine::Color::Lerp(start, color, t));
        co_await engine::WaitForSeconds{StepSeconds};
    }
}

engine::Routine LevelModuleRow::BonusColorAnimateCoroutine() {
    const engine::Color start = col;
    float hue = 0, saturation = 0, value = 0;
    engine::Color::RGBToHSV(start, hue, saturation, value);
    const engine::Color saturated = engine::Color::HSVToRGB(hue, 1, value).WithAlpha(1);
    if (repainted.empty()) PrepareRepaint();
    const std::vector<engine::MeshRenderer*>& renderers = repainted;
    for (int n = 0; n < BonusSteps; ++n) {
        const float t = Ease(static_cast<float>(n) * 0.01f);
        Paint(renderers, engine::Color::Lerp(start, saturated, t));
        co_await engine::WaitForSeconds{StepSeconds};
    }
}
