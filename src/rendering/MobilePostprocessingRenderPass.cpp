/*
 * Records the post-processing work of one camera into a pooled command buffer. The main camera's
 * picture is copied to a temporary, blur and bloom work from that copy, and a last blit composites
 * it back onto the source. Blur leaves its result in the copy, so bloom and the composite both see
 * the blurred picture. Bloom is driven by a constant table of blits per quality, and its result
 * reaches the composite as a global texture. The temporaries live until FrameCleanup, except the
 * one blur gives back early.
 */
#include "src/rendering/MobilePostprocessingRenderPass.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/Shader.h"
#include "src/rendering/MobilePostprocessingSettings.h"

using engine::CommandBuffer;
using engine::FilterMode;
using engine::RenderTargetIdentifier;
using engine::RenderTextureDescriptor;
using engine::Shader;

namespace {

struct TargetIds {
    int sourceCopy = Shader::PropertyToID("_PostprocessSourceCopy");
    int bloomTex = Shader::PropertyToID("_BloomTex");
    int tempRT1 = Shader::PropertyToID("_TempRT1");
    int tempRT2 = Shader::PropertyToID("_BloomTemp2");
    int tempRT3 = Shader::PropertyToID("_BloomTemp3");
};

const TargetIds& Ids() {
    static const TargetIds ids;
    return ids;
}

// The targets a bloom chain names, as indexes into the pass's temporaries.
enum Slot { SourceCopySlot, BloomSlot, Temp1Slot, Temp2Slot, Temp3Slot };

// `slot` is a Slot value; the screen size is divided by `divisor` in whole numbers.
struct BloomTemporary {
    int slot;
    int divisor;
};

// `from` and `to` are Slot values and `pass` is a pass index of the uber material.
struct BloomBlit {
    int from;
    int to;
    int pass;
};

// One quality's chain: bloomTex at screen / bloomDivisor, the other temporaries at screen / their
// divisor, then the blits in order. Down the chain and back up, never above half resolution.
struct BloomChain {
    // Both arrays are sized for the longest chain, High. Shorter chains leave zeroed entries at
    // the end, so loops must stop at the counts: a zeroed temporary has divisor 0 and would divide
    // the screen size by zero.
    int bloomDivisor;
    std::array<BloomTemporary, 3> temporaries;
    int temporaryCount;
    std::array<BloomBlit, 9> blits;
    int blitCount;
};

constexpr int Pre = MobilePostprocessingRenderPass::BloomPrefilterPass;
constexpr int Step = MobilePostprocessingRenderPass::BloomBlurPass;

// Indexed by the numeric value of BloomQuality, so the rows must keep that enum's order. On a
// 1920x1080 screen Low uses 480x270 and 120x67, Medium adds 240x135 between them, and High uses
// 960x540, 480x270, 240x135 and 160x90. Every chain ends with a blit into BloomSlot, the texture
// the composite gets.
constexpr BloomChain Chains[] = {
    // Low
    {4,
     {{{Temp1Slot, 16}}},
     1,
     {{{SourceCopySlot, BloomSlot, Pre},
       {BloomSlot, Temp1Slot, Step},
       {Temp1Slot, BloomSlot, Step},
       {BloomSlot, Temp1Slot, Step},
       {Temp1Slot, BloomSlot, Step}}},
     5},
    // Medium
    {4,
     {{{Temp1Slot, 8}, {Temp2Slot, 16}}},
     2,
     {{{SourceCopySlot, BloomSlot, Pre},
       {BloomSlot, Temp1Slot, Step},
       {Temp1Slot, Temp2Slot, Step},
       {Temp2Slot, Temp1Slot, Step},
       {Temp1Slot, Temp2Slot, Step},
       {Temp2Slot, Temp1Slot, Step},
       {Temp1Slot, BloomSlot, Step}}},
     7},
    // High
    {2,
     {{{Temp1Slot, 4}, {Temp2Slot, 8}, {Temp3Slot, 12}}},
     3,
     {{{SourceCopySlot, BloomSlot, Pre},
       {BloomSlot, Temp1Slot, Step},
       {Temp1Slot, Temp2Slot, Step},
       {Temp2Slot, Temp3Slot, Step},
       {Temp3Slot, Temp2Slot, Step},
       {Temp2Slot, Temp3Slot, Step},
       {Temp3Slot, Temp2Slot, Step},
       {Temp2Slot, Temp1Slot, Step},
       {Temp1Slot, BloomSlot, Step}}},
     9},
};

// Takes the descriptor by value, so the caller's stays unchanged and everything but the size
// carries over.
RenderTextureDescriptor Resized(RenderTextureDescriptor descriptor, int width, int height) {
    descriptor.width = width;
    descriptor.height = height;
    return descriptor;
}

// Other cameras (previews, a second camera of the scene) keep their picture as it is. There is no
// editor preview, so the game is always in play mode.
bool RunsFullChain(const engine::Camera* camera) {
    // Without a camera the answer is false outside the editor.
    return engine::Application::isEditor() ||
           (camera && camera->gameObject()->CompareTag(engine::Camera::MainCameraTag));
}

} // namespace

MobilePostprocessingRenderPass::MobilePostprocessingRenderPass(
    engine::MaterialHandle material, std::shared_ptr<MobilePostprocessingSettings> effectSettings)
    : postprocessMaterial(std::move(material)), settings(std::move(effectSettings)) {
    // Only names are bound here; the textures behind them are requested while recording.
    const TargetIds& ids = Ids();
    sourceCopy = engine::RenderTargetHandle(ids.sourceCopy);
    bloomTex = RenderTargetIdentifier(ids.bloomTex);
    tempRT1 = RenderTargetIdentifier(ids.tempRT1);
    tempRT2 = RenderTargetIdentifier(ids.tempRT2);
    tempRT3 = RenderTargetIdentifier(ids.tempRT3);
}

void MobilePostprocessingRenderPass::Setup(const RenderTargetIdentifier& source,
                                           const engine::RenderTargetHandle& destination) {
    Source = source;
    Destination = destination;
}

void MobilePostprocessingRenderPass::Execute(engine::ScriptableRenderContext& context,
                                             engine::RenderingData& renderingData) {
    // The buffer goes back to the pool only after the context has been given its commands.
    CommandBuffer* cmd = engine::CommandBufferPool::Get(BufferName);
    Record(*cmd, renderingData.cameraData);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void MobilePostprocessingRenderPass::Record(CommandBuffer& cmd, const engine::CameraData& camera) const {
    if (!RunsFullChain(camera.camera)) {
        // Returns before any temporary is requested or any setting is read.
        cmd.Blit(Source, Source);
        return;
    }
    RenderTextureDescriptor copy = camera.cameraTargetDescriptor;
    // The copy keeps the camera target's size and format, which the texture copy below relies on,
    // but needs no depth.
    copy.depthBufferBits = 0;
    cmd.GetTemporaryRT(sourceCopy.id, copy, FilterMode::Bilinear);
    cmd.CopyTexture(Source, sourceCopy.Identifier());
    if (settings) {
        // Blur has to come first: it rewrites the source copy that bloom's prefilter reads, and it
        // gives "_TempRT1" back before bloom requests it.
        RecordBlur(cmd, camera.cameraTargetDescriptor);
        RecordBloom(cmd, camera.cameraTargetDescriptor);
    }
    // Reads the copy and writes the source, so the blit does not sample the target it draws to.
    cmd.Blit(sourceCopy.Identifier(), Source, postprocessMaterial, CompositePass);
}

void MobilePostprocessingRenderPass::RecordBlur(CommandBuffer& cmd,
                                                const RenderTextureDescriptor& camera) const {
    const BlurSettings& blur = settings->blurSettings;
    // An iteration count of 0 or less means no blur and no temporary.
    if (!blur.enabled || blur.iterations <= 0) return;
    // The loader refuses a downsample below 1; a record filled in code gets the same floor.
    const int downsample = blur.downsample < 1 ? 1 : blur.downsample;
    cmd.GetTemporaryRT(
        tempRT1.nameId,
        Resized(camera, engine::Screen::width() / downsample, engine::Screen::height() / downsample),
        FilterMode::Bilinear);
    // Each iteration goes down and back up, so the result always ends in the source copy. Three
    // iterations make six blits.
    for (int i = 0; i < blur.iterations; ++i) {
        cmd.Blit(sourceCopy.Identifier(), tempRT1, postprocessMaterial, BlurPass);
        cmd.Blit(tempRT1, sourceCopy.Identifier(), postprocessMaterial, BlurPass);
    }
    // Released here: bloom may want "_TempRT1" again at another size.
    cmd.ReleaseTemporaryRT(tempRT1.nameId);
}

void MobilePostprocessingRenderPass::RecordBloom(CommandBuffer& cmd,
                                                 const RenderTextureDescriptor& camera) const {
    const BloomSettings& bloom = settings->bloomSettings;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // A side of exactly 64 is still too small. From 65 up even the largest divisor, 16, leaves 4
    // pixels, so no temporary gets a zero side.
    if (!bloom.enabled || width <= BloomMinimumSize || height <= BloomMinimumSize) return;
    const auto quality = static_cast<std::size_t>(bloom.quality);
    // A negative quality becomes a huge index in the cast, so this one test keeps both ends inside
    // the table; such a quality gives no bloom.
    if (quality >= std::size(Chains)) return;
    const BloomChain& chain = Chains[quality];
    cmd.GetTemporaryRT(bloomTex.nameId,
                       Resized(camera, width / chain.bloomDivisor, height / chain.bloomDivisor),
                       FilterMode::Bilinear);
    for (int i = 0; i < chain.temporaryCount; ++i) {
        const BloomTemporary& t = chain.temporaries[static_cast<std::size_t>(i)];
        cmd.GetTemporaryRT(Slot(t.slot).nameId, width / t.divisor, height / t.divisor, 0,
                           FilterMode::Bilinear);
    }
    // Order matters, since each blit after the first reads what the one before it wrote.
    for (int i = 0; i < chain.blitCount; ++i) {
        const BloomBlit& b = chain.blits[static_cast<std::size_t>(i)];
        cmd.Blit(Slot(b.from), Slot(b.to), postprocessMaterial, b.pass);
    }
    // Lets the composite blit, recorded next, read the finished bloom by name.
    cmd.SetGlobalTexture(bloomTex.nameId, bloomTex);
}

// Turns a table entry into a render target. SourceCopySlot takes the default branch, as would any
// value outside the enum.
RenderTargetIdentifier MobilePostprocessingRenderPass::Slot(int slot) const {
    switch (slot) {
    case BloomSlot:
        return bloomTex;
    case Temp1Slot:
        return tempRT1;
    case Temp2Slot:
        return tempRT2;
    case Temp3Slot:
        return tempRT3;
    default:
        return sourceCopy.Identifier();
    }
}

// Names every temporary, because which of them were requested depends on the camera, the settings
// and the bloom quality.
void MobilePostprocessingRenderPass::FrameCleanup(CommandBuffer& cmd) {
    cmd.ReleaseTemporaryRT(sourceCopy.id);
    cmd.ReleaseTemporaryRT(bloomTex.nameId);
    cmd.ReleaseTemporaryRT(tempRT1.nameId);
    cmd.ReleaseTemporaryRT(tempRT2.nameId);
    cmd.ReleaseTemporaryRT(tempRT3.nameId);
}
