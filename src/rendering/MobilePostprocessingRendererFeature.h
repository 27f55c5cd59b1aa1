#pragma once
// Finishes every frame of the main camera with the post-processing pass: a renderer feature of
// the render pipeline that enqueues its one pass for every camera and frame. The effect records
// reach the uber material (keywords) and the shaders (global values) only when the material
// properties are reloaded: at Create and through SetNewPostprocessingValues.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "src/rendering/MobilePostprocessingRenderPass.h"

struct MobilePostprocessingSettings;

class MobilePostprocessingRendererFeature : public engine::ScriptableRendererFeature {
public:
    // The uber shader the material draws with (passes 0 to 3), and its source under content/.
    static constexpr const char* ShaderName = "MobilePostprocessing";
    static constexpr const char* ShaderFile = "shaders/MobilePostprocessing.frag";

    MobilePostprocessingRendererFeature();
    ~MobilePostprocessingRendererFeature() override;

    engine::MaterialHandle postprocessMaterial;
    engine::RenderPassEvent renderPassEvent = engine::RenderPassEvent::AfterRenderingTransparents;
    std::shared_ptr<MobilePostprocessingSettings> settings;
    std::unique_ptr<MobilePostprocessingRenderPass> renderPass;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;
    void ReloadMaterialProperties();
    // Takes `newSettings` as the feature's record (the pass shares it) and reloads the material.
    void SetNewPostprocessingValues(std::shared_ptr<MobilePostprocessingSettings> newSettings);
};
