/*
 * Reads and registers the shader first and builds the settings, material and feature only after
 * that, so a failure returns with the pipeline unchanged. The feature shares ownership of its
 * settings and material, and the pipeline receives it fully set up.
 */
#include "PostprocessingSetup.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "src/rendering/MobilePostprocessingRendererFeature.h"
#include "src/rendering/PostprocessSettingsLoader.h"

bool PostprocessingSetup::Install(engine::RenderPipeline& pipeline, engine::GlRenderBackend& backend,
                                  const std::optional<PostprocessOption>& option) {
    using Feature = MobilePostprocessingRendererFeature;
    std::string source, error;
    // The || stops at a failed read, so a missing source is never registered.
    if (!engine::Resources::ReadText(Feature::ShaderFile, source, error) ||
        !backend.RegisterShader(Feature::ShaderName, "", std::move(source), error)) {
        engine::Log::Error("PostprocessingSetup", error + "; the frames are shown without post-processing");
        return false;
    }
    auto settings = std::make_shared<MobilePostprocessingSettings>(PostprocessSettingsLoader::Load());
    // Applied after Load so that the option overrides the loaded values.
    if (option) option->ApplyTo(*settings);
    auto feature = std::make_shared<Feature>();
    feature->name = "MobilePostprocessing";
    // Must be the name the shader was registered under above.
    feature->postprocessMaterial = std::make_shared<engine::Material>(Feature::ShaderName);
    feature->postprocessMaterial->name = "MobilePostprocessing";
    feature->settings = std::move(settings);
    pipeline.AddFeature(std::move(feature));
    return true;
}
