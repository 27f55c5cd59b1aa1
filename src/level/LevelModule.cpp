/*
 * Turns one module definition into visible rows on an instantiated template. Init runs the stages
 * in order: the lanes are placed, each row's content is decoded and shown, and RaiseRows adds up
 * the steps and returns the end height for the next module to start from. Content is shown by
 * toggling and moving objects the template already holds, many of them found by child index, so
 * the template's hierarchy must match the indices used here.
 */
#include "src/level/LevelModule.h"

#include <cstddef>

#include "engine/render/MeshRenderer.h"
#include "src/level/Gate.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelModuleRow.h"
#include "src/level/LevelRowContent.h"
#include "src/level/Stair.h"

namespace {

// The children of a floor tile, by index.
constexpr int HoleChild = 0;
constexpr int SpeedBoostChild = 1;
constexpr int RampChild = 2;

// Both leave a transform that is already in place alone: the template lays its lanes out where
// the builder puts them, and a move costs a matrix inverse.
void SetWorldX(engine::Transform* transform, float x) {
    engine::Vector3 position = transform->position();
    if (position.x == x) return;
    position.x = x;
    transform->SetPosition(position);
}

void SetWorldY(engine::Transform* transform, float y) {
    engine::Vector3 position = transform->position();
    if (position.y == y) return;
    position.y = y;
    transform->SetPosition(position);
}

engine::Transform* Child(engine::Transform* parent, int index) {
    return parent->GetChild(static_cast<std::size_t>(index));
}

void SetChildActive(engine::Transform* parent, int index, bool active) {
    Child(parent, index)->gameObject()->SetActive(active);
}

// Mirrors the pair about world x = 0, wherever its parent stands: child 0 goes to -x, child 1 to
// x.
void PlacePair(engine::Transform* pair, float x) {
    SetWorldX(Child(pair, 0), -x);
    SetWorldX(Child(pair, 1), x);
}

// Shows the one pair of the lane, or hides the whole container when the row has none.
void ShowPairOfLane(engine::Transform* container, int lane) {
    const bool any = lane != LevelRowContent::NoLane;
    container->gameObject()->SetActive(any);
    if (!any) return;
    // Sets each pair explicitly, so whichever one the template had showing is switched off unless
    // it is the chosen lane.
    for (int j = 0; j < LevelModule::PairsPerRow; ++j)
        SetChildActive(container, j, j == lane);
}

} // namespace

LevelModuleRow* LevelModule::Row(int index) const {
    // The index is not checked and must lie within rows; an unassigned row comes back as null.
    return rows[static_cast<std::size_t>(index)].get();
}

int LevelModule::RowIndex(const LevelModuleRow* row) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get() == row) return static_cast<int>(i);
    // The row belongs to another module.
    return -1;
}

float LevelModule::Init(const LevelModuleDefinition& definition, float startHeight) {
    // Must come before ShowRow, which moves coin pair 0 to the row's own coin position; laying out
    // the lanes afterwards would put it back on lane 0.
    LayOutLanes();
    // The copy is kept because RaiseRows decodes the steps from it again.
    levelModuleDefinition = definition;
    for (int r = 0; r < RowsPerModule; ++r)
        ShowRow(*Row(r), LevelRowContent::Decode(levelModuleDefinition, r));
    if (engine::TextMesh* text = label.get()) text->text = levelModuleDefinition.labelModule;
    // Sets isUp on the frames of raised rows, which the loop below relies on, so the two cannot
    // change places.
    const float endHeight = RaiseRows(startHeight);
    // Only raised rows are ever repainted; gathering their renderers now keeps play from allocating.
    for (int r = 0; r < RowsPerModule; ++r) {
        LevelModuleRow* row = Row(r);
        const Stair* frame = row ? row->floorFrame.get() : nullptr;
        if (frame && frame->isUp) row->PrepareRepaint();
    }
    return endHeight;
}

void LevelModule::LayOutLanes() {
    // A template with any other row count keeps the positions it was laid out with.
    if (rowCount != TrackLayout::Lanes) return;
    for (int r = 0; r < RowsPerModule; ++r) {
        LevelModuleRow* row = Row(r);
        for (int lane = 0; lane < PairsPerRow; ++lane) {
            const float x = TrackLayout::LaneX(lane);
            PlacePair(Child(row->floor.get(), lane), x);
            PlacePair(Child(row->coins.get(), lane), x);
            PlacePair(Child(row->pickups.get(), lane), x);
            PlacePair(Child(row->obstacles.get(), lane), x);
        }
        // The floor must hold one child beyond the lanes, at index Lanes; it has no lane to stand
        // in and is hidden.
        SetChildActive(row->floor.get(), TrackLayout::Lanes, false);
    }
}

void LevelModule::ShowRow(LevelModuleRow& row, const LevelRowContent& content) {
    ShowHoles(row, content.holeLanes);
    ShowTileElements(row, content.speedBoostLanes, SpeedBoostChild);
    ShowTileElements(row, content.rampLanes, RampChild);
    ShowPairOfLane(row.pickups.get(), content.pickupLane);
    ShowPairOfLane(row.obstacles.get(), content.obstacleLane);
    engine::Transform* coins = row.coins.get();
    coins->gameObject()->SetActive(content.HasCoins());
    if (content.HasCoins()) {
        // A row has one coin position at most, so pair 0 serves for all of them and is moved
        // there, while the other pairs stay hidden.
        for (int j = 1; j < PairsPerRow; ++j)
            SetChildActive(coins, j, false);
        SetChildActive(coins, 0, true);
        PlacePair(Child(coins, 0), TrackLayout::CoinX(content.coin));
    }
    // An absent entry leaves the gate as the template has it, while an entry of 0 hides it through
    // SetHeight. The saws below follow the same rule: no entry, no change.
    if (content.gateHeight)
        if (Gate* gate = row.gate.get()) gate->SetHeight(*content.gateHeight);
    if (content.saws)
        if (engine::GameObject* saws = row.saws.get()) saws->SetActive(*content.saws);
    ShowColor(row, content);
    if (engine::TextMesh* rowLabel = row.label.get()) {
        if (content.label)
            rowLabel->text = *content.label;
        else
            rowLabel->text.clear();
    }
}

void LevelModule::ShowTileElements(LevelModuleRow& row, unsigned lanes, int element) {
    engine::Transform* floor = row.floor.get();
    floor->gameObject()->SetActive(true);
    for (int k = 0; k < rowCount && static_cast<std::size_t>(k) < floor->childCount(); ++k) {
        // Bit k stands for lane k: a mask of 5, binary 101, marks lanes 0 and 2. A clear bit
        // leaves the element as it was, so a second Init with other data would not hide what the
        // first one showed.
        if ((lanes & (1u << k)) == 0) continue;
        engine::Transform* pair = Child(floor, k);
        SetChildActive(Child(pair, 0), element, true);
        SetChildActive(Child(pair, 1), element, true);
    }
}

// Water replaces the tile's floor; in the outer lane it also takes the row's frame away.
void LevelModule::ShowHoles(LevelModuleRow& row, unsigned lanes) {
    engine::Transform* floor = row.floor.get();
    floor->gameObject()->SetActive(true);
    for (int k = 0; k < rowCount && static_cast<std::size_t>(k) < floor->childCount(); ++k) {
        if ((lanes & (1u << k)) == 0) continue;
        engine::Transform* pair = Child(floor, k);
        for (int side = 0; side < 2; ++side) {
            engine::Transform* tile = Child(pair, side);
            // Only the renderer is switched off: deactivating the tile itself would hide the
            // water, which is its child.
            if (auto* renderer = tile->gameObject()->GetComponent<engine::MeshRenderer>())
                renderer->SetEnabled(false);
            SetChildActive(tile, HoleChild, true);
        }
        if (k == TrackLayout::OuterLane)
            if (Stair* frame = row.floorFrame.get()) frame->gameObject()->SetActive(false);
    }
}

void LevelModule::ShowColor(LevelModuleRow& row, const LevelRowContent& content) {
    // Without an entry the row keeps the template's colour.
    if (!content.color) return;
    // Bonus rows take their own colours; every other coloured row the builder's one stair colour
    // (the entry itself when no builder is around).
    const engine::Color& color =
        !isBonus && LevelMaker::instance ? LevelMaker::instance->stairColor : *content.color;
    row.SetColor(color);
}

float LevelModule::RaiseRows(float startHeight) {
    // A running height: a start of 2 with steps 0, 1, 0 and 2 puts the rows at 2, 3, 3 and 5. A
    // negative step lowers that row and those after it.
    float h = startHeight;
    for (int r = 0; r < RowsPerModule; ++r) {
        LevelModuleRow* row = Row(r);
        const std::optional<int> step = LevelRowContent::Decode(levelModuleDefinition, r).step;
        if (step) {
            h += static_cast<float>(*step);
            // A step of 1 or less hides the filler under the row; 2 or more shows it.
            if (engine::GameObject* filler = row->floorBottom.get()) filler->SetActive(*step > 1);
            if (*step > 0)
                if (Stair* frame = row->floorFrame.get()) frame->isUp = true;
        }
        // Outside the test for a step, because a row without an entry must still stand at the
        // height reached so far.
        SetWorldY(row->transform(), h);
    }
    if (engine::GameObject* end = bonusFinalObject.get()) {
        engine::Transform* t = end->transform();
        // Adds to the height the object already has, which keeps its offset from the template;
        // raising the same module twice would therefore lift it twice.
        SetWorldY(t, t->position().y + h);
    }
    return h;
}
