/*
 * Owns the post-processing pass and the effect records it shares with it. Create builds the pass
 * and pushes the records to the material; after that each camera that wants post-processing gets
 * the same pass enqueued, aimed at its colour target. Replacing the records hands them to the pass
 * as well and pushes them again.
 */
#include "src/rendering/MobilePostprocessingRendererFeature.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderer.h"
#include "src/rendering/MobilePostprocessingSettings.h"

MobilePostprocessingRendererFeature::MobilePostprocessingRendererFeature()
    : settings(std::make_shared<MobilePostprocessingSettings>()) {}

MobilePostprocessingRendererFeature::~MobilePostprocessingRendererFeature() = default;

void MobilePostprocessingRendererFeature::Create() {
    // The pass receives its own material handle and settings pointer, so the material has to be
    // assigned before Create.
    renderPass = std::make_unique<MobilePostprocessingRenderPass>(postprocessMaterial, settings);
    renderPass->renderPassEvent = renderPassEvent;
    ReloadMaterialProperties();
}

void MobilePostprocessingRendererFeature::AddRenderPasses(engine::ScriptableRenderer& renderer,
                                                          engine::RenderingData& renderingData) {
    // A camera that asks for none (pictures made for the UI) gets no pass, not even the plain
    // copy onto itself that other cameras get.
    const engine::Camera* camera = renderingData.cameraData.camera;
    if (camera && !camera->renderPostProcessing) return;
    if (!postprocessMaterial || !renderPass) {
        engine::Log::Error("MobilePostprocessingRendererFeature", "Missing postprocess material");
        return;
    }
    // Read anew on each call, as the one pass object serves every camera in turn.
    renderPass->Source = renderer.cameraColorTarget();
    renderPass->Destination = engine::RenderTargetHandle::CameraTarget();
    // The renderer gets a plain pointer; this feature keeps ownership, so the pass must stay alive
    // while queued.
    renderer.EnqueuePass(renderPass.get());
}

// Does nothing without a material or records. Editing a record in place changes keywords and
// globals only once this runs.
void MobilePostprocessingRendererFeature::ReloadMaterialProperties() {
    if (!postprocessMaterial || !settings) return;
    engine::Material& material = *postprocessMaterial;
    MobilePostprocessingSettings& s = *settings;
    s.blurSettings.SetPropertiesToMaterial(material);
    s.chromaticAbberationSettings.SetPropertiesToMaterial(material);
    s.bloomSettings.SetPropertiesToMaterial(material);
    s.adjustmentsSettings.SetPropertiesToMaterial(material);
    s.vignetteSettings.SetPropertiesToMaterial(material);
    s.grainSettings.SetPropertiesToMaterial(material);
    s.outlineSettings.SetPropertiesToMaterial(material);
}

void MobilePostprocessingRendererFeature::SetNewPostprocessingValues(
    std::shared_ptr<MobilePostprocessingSettings> newSettings) {
    // A null argument keeps the current records, yet the reload still happens.
    if (newSettings) settings = std::move(newSettings);
    // The pass holds a pointer of its own and would go on reading the old blur and bloom values
    // without this.
    if (renderPass) renderPass->settings = settings;
    ReloadMaterialProperties();
}
