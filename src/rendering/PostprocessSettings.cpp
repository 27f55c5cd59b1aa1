/*
 * Supplies the fallback for a record class without its own push, which only logs its keyword, and
 * the keyword switch that derived records call.
 */
#include "src/rendering/PostprocessSettings.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"

void PostprocessSettings::SetPropertiesToMaterial(engine::Material&) {
    engine::Log::Error("PostprocessSettings", "Postprocess settings of keyword " + shader_keyword +
                                                  " are not have implemented body of SetPropertiesToMaterial "
                                                  "function");
}

// Switches off explicitly as well, since the material keeps its keywords between calls.
void PostprocessSettings::ApplyKeyword(engine::Material& material, int keywordId, bool active) {
    if (active)
        material.EnableKeyword(keywordId);
    else
        material.DisableKeyword(keywordId);
}
