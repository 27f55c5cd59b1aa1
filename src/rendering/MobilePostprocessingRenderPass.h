#pragma once
// The one pass of the post-processing feature. For the main camera it copies the camera's
// picture into a temporary, blurs it and builds the bloom texture on downsampled temporaries as
// the settings ask, then composites every keyword-selected effect back onto the camera target
// with one blit of the uber material. Any other camera gets a plain blit and no effect.
//
// Material passes: 0 composite, 1 bloom blur / resample, 2 bloom prefilter, 3 blur.
// Temporaries: the source copy (a handle of its own), "_BloomTex", "_TempRT1", "_BloomTemp2" and
// "_BloomTemp3"; all released in FrameCleanup (blur's "_TempRT1" already inside Execute).
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTargetHandle.h"
#include "engine/render/RenderTargetIdentifier.h"

struct MobilePostprocessingSettings;

namespace engine {
struct CameraData;
} // namespace engine

class MobilePostprocessingRenderPass : public engine::RenderPass {
public:
    static constexpr const char* BufferName = "Mobile Postprocess Pass";
    static constexpr int CompositePass = 0;
    static constexpr int BloomBlurPass = 1;
    static constexpr int BloomPrefilterPass = 2;
    static constexpr int BlurPass = 3;
    // Bloom needs a screen larger than this both ways.
    static constexpr int BloomMinimumSize = 64;

    MobilePostprocessingRenderPass(engine::MaterialHandle material,
                                   std::shared_ptr<MobilePostprocessingSettings> settings);

    // The camera's colour target, set every frame by the feature; the result is written there too.
    engine::RenderTargetIdentifier Source;
    // The camera target handle; not read by the pass.
    engine::RenderTargetHandle Destination;
    engine::MaterialHandle postprocessMaterial;
    std::shared_ptr<MobilePostprocessingSettings> settings;
    engine::RenderTargetHandle sourceCopy;
    engine::RenderTargetIdentifier bloomTex;
    engine::RenderTargetIdentifier tempRT1;
    engine::RenderTargetIdentifier tempRT2;
    engine::RenderTargetIdentifier tempRT3;

    void Setup(const engine::RenderTargetIdentifier& source, const engine::RenderTargetHandle& destination);
    void Configure(engine::CommandBuffer& cmd,
                   const engine::RenderTextureDescriptor& cameraTextureDescriptor) override {}
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

private:
    void Record(engine::CommandBuffer& cmd, const engine::CameraData& camera) const;
    void RecordBlur(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& camera) const;
    void RecordBloom(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& camera) const;
    engine::RenderTargetIdentifier Slot(int slot) const;
};
