#pragma once
// The root of a track module: four rows 8 units along z, configured from one module definition by
// activation, positioning and colour (no geometry is generated). The finish template carries its
// own definition in levelModuleDefinition.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "src/level/LevelModuleDefinition.h"

class LevelModuleRow;

class LevelModule : public engine::Behaviour {
public:
    // Length of a module along the track.
    static constexpr float Length = 8;
    static constexpr int RowsPerModule = 4;
    static constexpr int PairsPerRow = 4;

    LevelModuleDefinition levelModuleDefinition;
    // Exactly four are used, index 0 nearest the start.
    std::vector<engine::Ref<LevelModuleRow>> rows;
    engine::Ref<engine::TextMesh> label;
    // End piece, inactive in the template; the builder shows it on the last bonus module.
    engine::Ref<engine::GameObject> bonusFinalObject;
    // Lanes per half of the track; 3 makes the module lay its lanes out itself.
    int rowCount = 3;
    bool isBonus = false;

    // Builds the module from the definition on top of startHeight; returns its end height.
    float Init(const LevelModuleDefinition& definition, float startHeight);

    void SetRowCount();
    static void SetRowCountPair(engine::Transform* pair, int row);
    void SetElementSequence(const LevelModuleDefinition& definition);
    void SetElementSequenceRowHoles(engine::Transform* elementRow, const std::vector<int>& elementSequence,
                                    int row);
    void SetElementSequenceRowObjects(engine::Transform* elementRow, const std::vector<int>& elementSequence,
                                      int row, int objectId);
    static void SetElementSequenceRow(engine::Transform* elementRow, const std::vector<int>& elementSequence,
                                      int row);
    static void SetElementSequenceRowContinous(engine::Transform* elementRow,
                                               const std::vector<float>& elementSequence, int row);
    void SetColorSequenceRow(LevelModuleRow* lvRow, const std::vector<engine::Color>& colorSequence, int row);
    float SetHeight(const std::vector<int>& stairSequence, float startHeight);

    LevelModuleRow* Row(int index) const;
};
