#pragma once
// The root of a track module: four rows 8 units along z, configured from one module definition by
// activation, positioning and colour (no geometry is generated). The layout is TrackLayout's; what
// a row holds is read through LevelRowContent.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "src/level/LevelModuleDefinition.h"
#include "src/level/TrackLayout.h"

class LevelModuleRow;
struct LevelRowContent;

class LevelModule : public engine::Behaviour {
public:
    static constexpr float Length = TrackLayout::ModuleLength;
    static constexpr int RowsPerModule = TrackLayout::RowsPerModule;
    static constexpr int PairsPerRow = TrackLayout::PairsPerRow;

    // The definition the module was built from.
    LevelModuleDefinition levelModuleDefinition;
    // Exactly four are used, index 0 nearest the start.
    std::vector<engine::Ref<LevelModuleRow>> rows;
    engine::Ref<engine::TextMesh> label;
    // End piece, inactive in the template; the builder shows it on the last bonus module.
    engine::Ref<engine::GameObject> bonusFinalObject;
    // Lanes per half of the track; TrackLayout::Lanes makes the module lay its lanes out itself.
    int rowCount = TrackLayout::Lanes;
    bool isBonus = false;

    // Builds the module from the definition on top of startHeight; returns its end height.
    float Init(const LevelModuleDefinition& definition, float startHeight);

    LevelModuleRow* Row(int index) const;
    // The index of row in this module, or -1 when it is not one of its rows.
    int RowIndex(const LevelModuleRow* row) const;

private:
    void LayOutLanes();
    void ShowRow(LevelModuleRow& row, const LevelRowContent& content);
    void ShowTileElements(LevelModuleRow& row, unsigned lanes, int element);
    void ShowHoles(LevelModuleRow& row, unsigned lanes);
    void ShowColor(LevelModuleRow& row, const LevelRowContent& content);
    float RaiseRows(float startHeight);
};
