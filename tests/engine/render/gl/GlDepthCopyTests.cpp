#include <doctest/doctest.h>

#include <memory>

#include "GlFixture.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"

using namespace engine;
using testing::GlFixture;
using testing::Near;
using testing::Rgb;

namespace {

// Shows the camera's depth in red and blue (black near, full far), and the picture's green beside it.
constexpr const char* DepthFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform sampler2D u_CameraDepth;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    float d = texture(u_CameraDepth, v_UV).r;
    fragColor = vec4(d, texture(_MainTex, v_UV).g, d, 1.0);
}
)";

class DepthView : public ScriptableRendererFeature {
public:
    struct Pass : RenderPass {
        MaterialHandle material;
        void Execute(ScriptableRenderContext& context, RenderingData&) override {
            CommandBuffer* cmd = CommandBufferPool::Get("Depth view");
            cmd->Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget(),
                      material);
            context.ExecuteCommandBuffer(*cmd);
            CommandBufferPool::Release(cmd);
        }
    } pass;
    void Create() override { pass.renderPassEvent = RenderPassEvent::AfterRenderingTransparents; }
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
        renderer.EnqueuePass(&pass);
    }
};

} // namespace

TEST_CASE_FIXTURE(GlFixture,
                  "a full-screen shader reads the camera's depth, of the screen or of a target texture" *
                      doctest::test_suite("gl")) {
    std::string error;
    REQUIRE_MESSAGE(backend->RegisterShader("Test/DepthView", "", DepthFragment, error), error);
    auto feature = std::make_shared<DepthView>();
    feature->pass.material = std::make_shared<Material>("Test/DepthView");
    pipeline->AddFeature(feature);
    // A box in the middle, nothing behind it.
    Put({0, 0, 5}, Mat("Unlit", Color::Red()));

    auto check = [&](const std::vector<Color32>& pixels) {
        Color32 middle = At(pixels, width / 2, height / 2), corner = At(pixels, 1, 1);
        // The box is near (dark grey), the cleared background is as far as depth goes.
        CHECK(middle.r < 250);
        CHECK(middle.r > 100);
        CHECK(corner.r == 255);
        CHECK(middle.b == middle.r);
        // The picture is still bound beside the depth: the red box has no green, the clear colour has.
        CHECK(middle.g < 4);
        CHECK(Near(corner, Rgb(255, 102, 255), 3));
    };
    check(Frame());
    // The same through a target texture with its own depth buffer.
    auto target = std::make_shared<RenderTexture>(width, height, 24);
    camera->targetTexture = target;
    Frames(1);
    std::vector<Color32> pixels(static_cast<std::size_t>(width * height));
    REQUIRE(backend->ReadPixels(target.get(),
                                Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, pixels));
    check(pixels);
    // Without a depth buffer everything reads as far away.
    camera->targetTexture = std::make_shared<RenderTexture>(width, height, 0);
    Frames(1);
    REQUIRE(backend->ReadPixels(camera->targetTexture.get(),
                                Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, pixels));
    CHECK(At(pixels, width / 2, height / 2).r == 255);
    CHECK_MESSAGE(backend->glErrorCount() == 0, backend->firstGlError());
}
