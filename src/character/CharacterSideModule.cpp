#include "src/character/CharacterSideModule.h"

#include <string_view>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "src/character/CharacterController.h"
#include "src/game/StageMachine.h"

namespace {

// The colour a new module starts from when the scene holds no character to ask.
constexpr engine::Color FallbackNewColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr int FadeSteps = 20;
constexpr float FadeWait = 0.01f;
constexpr float WheelDegreesPerSecond = 1000.0f;

bool IsWheel(const engine::GameObject& object) {
    return std::string_view(object.name).starts_with("Wheel");
}

bool Rolling() {
    const GameStage stage = StageMachine::CurrentStage();
    return stage == GameStage::Play || stage == GameStage::Bonus;
}

} // namespace

// The hierarchy of a module is fixed once its template is built, so the painted renderers are
// collected once.
const std::vector<engine::Ref<engine::MeshRenderer>>& CharacterSideModule::Paintable() {
    if (!paintableCollected) {
        // Every pickup makes a module; one scratch list serves them all.
        static std::vector<engine::MeshRenderer*> found;
        found.clear();
        gameObject()->GetComponentsInChildren(found, true);
        for (engine::MeshRenderer* renderer : found)
            if (!IsWheel(*renderer->gameObject())) paintable.emplace_back(renderer);
        paintableCollected = true;
    }
    return paintable;
}

void CharacterSideModule::PaintGrey(std::int32_t value) {
    shade = value;
    const engine::MaterialHandle& material = shade % 2 == 0 ? matMain : matAlt;
    if (!material) return;
    for (const auto& ref : Paintable())
        if (engine::MeshRenderer* renderer = ref.get()) renderer->SetSharedMaterial(material);
}

void CharacterSideModule::ActiveWheels(bool status) {
    wheelsShown = status;
    for (const auto& ref : wheels)
        if (engine::GameObject* wheel = ref.get()) wheel->SetActive(status);
}

void CharacterSideModule::ColorNewFade() {
    StartRoutine(ColorAnimate());
}

engine::Routine CharacterSideModule::ColorAnimate() {
    // The module's own renderer gives the colour to return to; a module drawn only by its parts
    // takes its first painted part's.
    engine::MeshRenderer* reference = GetComponent<engine::MeshRenderer>();
    if (!reference && !Paintable().empty()) reference = Paintable().front().get();
    engine::Color base = engine::Color::White();
    if (reference && reference->sharedMaterial()) base = reference->sharedMaterial()->color();
    const engine::Color highlight =
        CharacterController::instance ? CharacterController::instance->colModuleNew : FallbackNewColor;
    for (int n = 0; n <= FadeSteps; ++n) {
        co_await engine::WaitForSeconds{FadeWait};
        engine::Color color =
            engine::Color::LerpUnclamped(highlight, base, static_cast<float>(n) / FadeSteps);
        // Each renderer's own copy, so the shared stripe materials keep their colour.
        for (const auto& ref : Paintable())
            if (engine::MeshRenderer* renderer = ref.get())
                if (const engine::MaterialHandle& material = renderer->material()) material->SetColor(color);
    }
}

void CharacterSideModule::SetLast(bool last) {
    isLast = last;
    if (engine::BoxCollider* box = contact.get()) box->SetEnabled(last);
}

void CharacterSideModule::PlaceContact(const engine::Vector3& worldPoint) {
    engine::BoxCollider* box = contact.get();
    if (!box) return;
    engine::Vector3 local = box->transform()->InverseTransformPoint(worldPoint);
    if (local != box->center()) box->SetCenter(local);
}

void CharacterSideModule::Start() {
    PaintGrey(shade);
}

void CharacterSideModule::Update() {
    // Hidden wheels are never seen; turning them would only cost. Most modules have theirs hidden,
    // above all the ones left on the track, which pile up over a long level.
    if (!wheelsShown) return;
    bool computed = false;
    engine::Quaternion spin;
    for (const auto& ref : wheels) {
        engine::GameObject* wheel = ref.get();
        if (!wheel || !wheel->activeSelf()) continue;
        if (!computed) {
            const float angle = Rolling() ? engine::Time::time * WheelDegreesPerSecond : 0.0f;
            spin = engine::Quaternion::Euler(angle, 0, 90);
            computed = true;
        }
        wheel->transform()->SetRotation(spin);
    }
}
