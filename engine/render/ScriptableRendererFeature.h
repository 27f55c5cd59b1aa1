#pragma once
// An extension of the render pipeline (post-processing, outlines): made once with Create() when
// added to the pipeline, then asked for every camera and frame which passes to run.
#include <string>

namespace engine {

class ScriptableRenderer;
struct RenderingData;

class ScriptableRendererFeature {
public:
    virtual ~ScriptableRendererFeature() = default;

    std::string name;

    bool isActive() const { return active; }
    void SetActive(bool value) { active = value; }

    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;

private:
    bool active = true;
};

} // namespace engine
