#pragma once
// One side of the character: a stack of unit modules hanging from the top towards one foot, kept
// in step with the character's side length. The stack runs along this object's local z, module i
// at (0, 0, i + 0.5), so the character only has to turn this object towards the foot.
//
// A module taken off during the run is not destroyed: it is left lying on the track (handed to
// the level builder's object where it stands); on the home screen it is only hidden. The scene
// reload disposes of them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "src/character/CharacterSideModule.h"

class CharacterSideManager : public engine::Behaviour {
public:
    // Designer data: the template every new module is made from.
    engine::Prefab<CharacterSideModule> modulePrefab;
    // From the base (at the top) to the foot; the last element is the module at the foot.
    std::vector<engine::Ref<CharacterSideModule>> modules;

    // Grows up to the next whole number above lengthNew (the character passes the length before
    // each increase, which keeps the stack at the whole part of the side length).
    void LengthPlus(float lengthNew);
    // Shrinks to the whole part of lengthNew; runs every frame.
    void LengthMinus(float lengthNew);
    // Shrinks as LengthMinus, then grows as LengthPlus.
    void LengthUpdate(float lengthNew);
    void ActiveWheelsInLastModuleOnly();
    // Keeps the last module's contact box on the foot.
    void PlaceFootContact(const engine::Vector3& worldFoot);

    int ModuleCount() const { return static_cast<int>(modules.size()); }
    CharacterSideModule* LastModule() const { return modules.empty() ? nullptr : modules.back().get(); }

    void Start() override { ActiveWheelsInLastModuleOnly(); }

private:
    void AddModule();
    void RemoveLastModule();
    void RecomputeLastFlags();
};
