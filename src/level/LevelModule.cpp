#include "src/level/LevelModule.h"

#include <cstddef>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "src/level/Gate.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelModuleRow.h"
#include "src/level/Stair.h"

namespace {

// Lane widths across the track: lane k's tiles are centred at ±(0.75 + 1.5 k).
constexpr float LaneWidth = 1.5f;
constexpr float LaneCentre = 0.75f;
constexpr int HoleChild = 0;
constexpr int SpeedBoostChild = 1;
constexpr int RampChild = 2;
// A hole in this lane also takes the row's floor frame away.
constexpr int OuterLane = 2;

template <class T> bool Entry(const std::vector<T>& sequence, int row, T& out) {
    if (row < 0 || static_cast<std::size_t>(row) >= sequence.size()) return false;
    out = sequence[static_cast<std::size_t>(row)];
    return true;
}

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

void SetChildActive(engine::Transform* parent, int index, bool active) {
    parent->GetChild(static_cast<std::size_t>(index))->gameObject()->SetActive(active);
}

engine::Transform* Child(engine::Transform* parent, int index) {
    return parent->GetChild(static_cast<std::size_t>(index));
}

} // namespace

LevelModuleRow* LevelModule::Row(int index) const {
    return rows[static_cast<std::size_t>(index)].get();
}

float LevelModule::Init(const LevelModuleDefinition& definition, float startHeight) {
    // The finish module is built from its own definition: copy before overwriting it.
    LevelModuleDefinition own = definition;
    SetRowCount();
    levelModuleDefinition = std::move(own);
    SetElementSequence(levelModuleDefinition);
    if (engine::TextMesh* text = label.get()) text->text = levelModuleDefinition.labelModule;
    const float endHeight = SetHeight(levelModuleDefinition.stairSequence, startHeight);
    // Only raised rows are ever repainted; gathering their renderers now keeps play from allocating.
    for (int r = 0; r < RowsPerModule; ++r) {
        LevelModuleRow* row = Row(r);
        const Stair* frame = row ? row->floorFrame.get() : nullptr;
        if (frame && frame->isUp) row->PrepareRepaint();
    }
    return endHeight;
}

void LevelModule::SetRowCount() {
    if (rowCount != 3) return;
    for (int r = 0; r < RowsPerModule; ++r) {
        LevelModuleRow* row = Row(r);
        for (int j = 0; j < PairsPerRow; ++j) {
            SetRowCountPair(Child(row->floor.get(), j), j);
            SetRowCountPair(Child(row->coins.get(), j), j);
            SetRowCountPair(Child(row->pickups.get(), j), j);
            SetRowCountPair(Child(row->obstacles.get(), j), j);
        }
        SetChildActive(row->floor.get(), 3, false);
    }
}

void LevelModule::SetRowCountPair(engine::Transform* pair, int row) {
    const float x = LaneCentre + LaneWidth * static_cast<float>(row);
    SetWorldX(Child(pair, 0), -x);
    SetWorldX(Child(pair, 1), x);
}

void LevelModule::SetElementSequence(const LevelModuleDefinition& definition) {
    for (int r = 0; r < RowsPerModule; ++r) {
        LevelModuleRow* row = Row(r);
        SetElementSequenceRowHoles(row->floor.get(), definition.holeSequence, r);
        SetElementSequenceRowObjects(row->floor.get(), definition.speedBoostSequence, r, SpeedBoostChild);
        SetElementSequenceRowObjects(row->floor.get(), definition.rampSequence, r, RampChild);
        SetElementSequenceRow(row->pickups.get(), definition.pickupSequence, r);
        SetElementSequenceRow(row->obstacles.get(), definition.obstacleSequence, r);
        SetElementSequenceRowContinous(row->coins.get(), definition.coinSequence, r);
        int entry = 0;
        if (Entry(definition.gateSequence, r, entry))
            if (Gate* gate = row->gate.get()) gate->SetHeight(entry);
        if (Entry(definition.sawSequence, r, entry))
            if (engine::GameObject* saws = row->saws.get()) saws->SetActive(entry > 0);
        SetColorSequenceRow(row, definition.colorSequence, r);
        std::string text;
        Entry(definition.labelSequence, r, text);
        if (engine::TextMesh* rowLabel = row->label.get()) rowLabel->text = std::move(text);
    }
}

void LevelModule::SetElementSequenceRowHoles(engine::Transform* elementRow,
                                             const std::vector<int>& elementSequence, int row) {
    int mask = 0;
    if (!Entry(elementSequence, row, mask) || mask <= 0) {
        elementRow->gameObject()->SetActive(true);
        return;
    }
    for (int k = 0; k < rowCount && static_cast<std::size_t>(k) < elementRow->childCount(); ++k) {
        if ((mask & (1 << k)) == 0) continue;
        engine::Transform* pair = Child(elementRow, k);
        for (int side = 0; side < 2; ++side) {
            engine::Transform* tile = Child(pair, side);
            if (auto* renderer = tile->gameObject()->GetComponent<engine::MeshRenderer>())
                renderer->SetEnabled(false);
            SetChildActive(tile, HoleChild, true);
        }
        if (k == OuterLane)
            if (Stair* frame = Row(row)->floorFrame.get()) frame->gameObject()->SetActive(false);
    }
}

void LevelModule::SetElementSequenceRowObjects(engine::Transform* elementRow,
                                               const std::vector<int>& elementSequence, int row,
                                               int objectId) {
    int mask = 0;
    if (!Entry(elementSequence, row, mask) || mask <= 0) {
        elementRow->gameObject()->SetActive(true);
        return;
    }
    for (int k = 0; k < rowCount && static_cast<std::size_t>(k) < elementRow->childCount(); ++k) {
        if ((mask & (1 << k)) == 0) continue;
        engine::Transform* pair = Child(elementRow, k);
        SetChildActive(Child(pair, 0), objectId, true);
        SetChildActive(Child(pair, 1), objectId, true);
    }
}

void LevelModule::SetElementSequenceRow(engine::Transform* elementRow,
                                        const std::vector<int>& elementSequence, int row) {
    int number = 0;
    if (!Entry(elementSequence, row, number) || number <= 0) {
        elementRow->gameObject()->SetActive(false);
        return;
    }
    for (int j = 0; j < PairsPerRow; ++j)
        SetChildActive(elementRow, j, number == j + 1);
}

void LevelModule::SetElementSequenceRowContinous(engine::Transform* elementRow,
                                                 const std::vector<float>& elementSequence, int row) {
    float value = 0;
    if (!Entry(elementSequence, row, value) || value <= 0) {
        elementRow->gameObject()->SetActive(false);
        return;
    }
    for (int j = 1; j < PairsPerRow; ++j)
        SetChildActive(elementRow, j, false);
    SetChildActive(elementRow, 0, true);
    engine::Transform* pair = Child(elementRow, 0);
    // Not clamped: a value below 1 moves each coin across the centre line.
    SetWorldX(Child(pair, 0), (value - 1) * -LaneWidth - 0.5f);
    SetWorldX(Child(pair, 1), (value - 1) * LaneWidth + 0.5f);
}

void LevelModule::SetColorSequenceRow(LevelModuleRow* lvRow, const std::vector<engine::Color>& colorSequence,
                                      int row) {
    engine::Color color;
    if (!Entry(colorSequence, row, color)) return;
    // Bonus rows take their own colours; every other coloured row the builder's one stair colour
    // (the entry itself when no builder is around).
    if (!isBonus && LevelMaker::instance) color = LevelMaker::instance->stairColor;
    lvRow->SetColor(color);
}

float LevelModule::SetHeight(const std::vector<int>& stairSequence, float startHeight) {
    float h = startHeight;
    for (int r = 0; r < RowsPerModule; ++r) {
        LevelModuleRow* row = Row(r);
        int step = 0;
        if (Entry(stairSequence, r, step)) {
            h += static_cast<float>(step);
            if (engine::GameObject* filler = row->floorBottom.get()) filler->SetActive(step > 1);
            if (step > 0)
                if (Stair* frame = row->floorFrame.get()) frame->isUp = true;
        }
        SetWorldY(row->transform(), h);
    }
    if (engine::GameObject* end = bonusFinalObject.get()) {
        engine::Transform* t = end->transform();
        SetWorldY(t, t->position().y + h);
    }
    return h;
}
