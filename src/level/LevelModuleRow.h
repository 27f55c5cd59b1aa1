#pragma once
// One of the four rows of a track module: its stair marker (also the floor frame), the filler
// under it, its label, and the containers of its floor tiles, coins, pickups and obstacles, its
// gate and its saws. Layout under the containers (children by index):
//   floor:    lane pairs 0..3 (0 innermost), each with child 0 = left tile, 1 = right tile; each
//             tile has a mesh renderer and three children: 0 = hole, 1 = speed boost, 2 = ramp.
//   coins, pickups, obstacles: pairs 0..3, each with child 0 = left, 1 = right element.
// Renderers under floor named "Background..." are never painted; "Ramp..." ones are left out of
// the repaint animations.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/TextMesh.h"

class Gate;
class Stair;
namespace engine {
class MeshRenderer;
}

class LevelModuleRow : public engine::Behaviour {
public:
    engine::Ref<Stair> floorFrame;
    engine::Ref<engine::GameObject> floorBottom;
    engine::Ref<engine::TextMesh> label;
    engine::Ref<engine::Transform> floor;
    engine::Ref<engine::Transform> coins;
    engine::Ref<engine::Transform> pickups;
    engine::Ref<engine::Transform> obstacles;
    engine::Ref<Gate> gate;
    engine::Ref<engine::GameObject> saws;

    // Paints every floor renderer (except "Background...") and remembers the colour.
    void SetColor(const engine::Color& color);
    // Called by the character on reaching a raised row: the repaint during play, and the one
    // towards the fully saturated colour on the bonus staircase.
    void SetColorAnimate(const engine::Color& color);
    void BonusColorAnimate();
    engine::Routine SetColorAnimateCoroutine(engine::Color color);
    engine::Routine BonusColorAnimateCoroutine();

    // Gathers the renderers the repaints paint. The builder calls it once the row is built, so a
    // repaint in play allocates nothing.
    void PrepareRepaint();

    // The colour last given by SetColor: where both repaints start.
    const engine::Color& StoredColor() const { return col; }

private:
    void CollectAnimatedRenderers(std::vector<engine::MeshRenderer*>& out) const;
    static void Paint(const std::vector<engine::MeshRenderer*>& renderers, const engine::Color& color);

    engine::Color col = engine::Color::White();
    // The floor renderers the repaints paint (children of this row, so they live as long as it).
    std::vector<engine::MeshRenderer*> repainted;
};
