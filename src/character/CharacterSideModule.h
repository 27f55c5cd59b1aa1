#pragma once
// One unit module of a side's stack: 1 unit long along the side's local z. It alternates between
// two materials along the stack (its 1-based place, `shade`, picks by parity), flashes from the
// character's highlight colour when it joins the stack during play, and carries wheels that show
// and spin only on the module at the foot.
//
// Only the module at the foot (`isLast`) counts for holes, speed boosts and ramps: a track element
// reads this component on the object that touched it. For that, every module carries a contact box
// (`contact`, 0.4 x 0.4 x 0.4) that is enabled only while the module is last and that the side
// keeps centred on its foot, so it meets what the foot meets.
//
// Object names: parts named "Wheel..." are wheels and are never painted; every other mesh renderer
// of the module's hierarchy (its own included) is painted through "_BaseColor".
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class CharacterSideModule : public engine::Behaviour {
public:
    // Place in the stack counted from 1; even takes matMain, odd matAlt.
    std::int32_t shade = 0;
    // True only for the last module of its side's stack (the foot). A removed module keeps it.
    bool isLast = false;
    engine::MaterialHandle matMain;
    engine::MaterialHandle matAlt;
    // The box that meets the track for the foot; enabled while the module is last.
    engine::Ref<engine::BoxCollider> contact;

    // Designer data: the wheel objects.
    void SetWheels(std::vector<engine::Ref<engine::GameObject>> value) { wheels = std::move(value); }
    const std::vector<engine::Ref<engine::GameObject>>& Wheels() const { return wheels; }

    void PaintGrey(std::int32_t value);
    void ActiveWheels(bool status);
    void ColorNewFade();
    engine::Routine ColorAnimate();

    // Sets isLast and switches the contact box with it.
    void SetLast(bool last);
    // Centres the contact box on a world point (the side's foot).
    void PlaceContact(const engine::Vector3& worldPoint);

    void Start() override;
    void Update() override;

private:
    const std::vector<engine::Ref<engine::MeshRenderer>>& Paintable();

    std::vector<engine::Ref<engine::GameObject>> wheels;
    // Set by ActiveWheels; the template builds the wheels hidden.
    bool wheelsShown = false;
    std::vector<engine::Ref<engine::MeshRenderer>> paintable;
    bool paintableCollected = false;
};
