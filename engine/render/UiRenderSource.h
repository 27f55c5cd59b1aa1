#pragma once
// The hook the UI module plugs into: after all cameras, once per frame, the pipeline asks every
// registered source (lowest UiSortOrder first, then in registration order) to draw itself.
namespace engine {

class UiDrawContext;

class UiRenderSource {
public:
    virtual ~UiRenderSource() = default;
    virtual int UiSortOrder() const { return 0; }
    virtual void RenderUi(UiDrawContext& draw) = 0;
};

} // namespace engine
