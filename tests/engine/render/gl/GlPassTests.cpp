/*
 * Draws real frames and judges custom passes, shader values and faulty shaders by the pixels,
 * counters and log messages that come out. In the blit cases one feature stays in the pipeline:
 * the test puts a function into its pass, Frame() makes the renderer run Execute, which records
 * and submits those commands, and a middle and a corner pixel are compared. These cases stand
 * alone, because the camera clears and redraws the scene for each frame. The value and keyword
 * cases build on the state left by the case before, so their order matters.
 */
#include <doctest/doctest.h>

#include <functional>

#include "GlFixture.h"
#include "engine/core/Log.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"

using namespace engine;
using testing::ClearColor;
using testing::GlFixture;
using testing::Near;
using testing::Rgb;

namespace {

// A feature with one pass whose commands the test writes.
class RecordedFeature : public ScriptableRendererFeature {
public:
    struct Pass : RenderPass {
        // Has to be set before the first frame: Execute calls it unconditionally, and an empty
        // std::function throws when called.
        std::function<void(CommandBuffer&)> record;
        void Execute(ScriptableRenderContext& context, RenderingData&) override {
            // The buffer is borrowed from the pool, so it goes back last, after the context has
            // been given the recorded commands.
            CommandBuffer* cmd = CommandBufferPool::Get("Test");
            record(*cmd);
            context.ExecuteCommandBuffer(*cmd);
            CommandBufferPool::Release(cmd);
        }
    } pass;

    void Create() override {}
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
        // The renderer gets the address of a member, so the feature has to outlive the frames that
        // use it.
        renderer.EnqueuePass(&pass);
    }
};

constexpr const char* InvertFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_UV);
    fragColor = vec4(1.0 - c.rgb, 1.0);
}
)";

// The same sum as InvertFragment, in bytes: the clear colour (51, 102, 153) becomes (204, 153,
// 102).
Color32 Inverted(Color32 c) {
    return Rgb(255 - c.r, 255 - c.g, 255 - c.b);
}

} // namespace

TEST_CASE_FIXTURE(GlFixture, "renderer features blit, copy and post-process the camera's picture" *
                                 doctest::test_suite("gl")) {
    std::string error;
    REQUIRE_MESSAGE(backend->RegisterShader("Test/Invert", "", InvertFragment, error), error);
    auto invert = std::make_shared<Material>("Test/Invert");
    auto redTint = Mat("Unlit", Color::Red());
    // The first case captures this texture by reference, so it has to live until the loop below is
    // done.
    Texture2D green(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            green.SetPixel(x, y, Color::Green());
    green.Apply();
    const int temp = Shader::PropertyToID("_TestTemp");
    auto keep = std::make_shared<RenderTexture>(64, 64);

    const Color32 red = Rgb(255, 0, 0), clear = Color32::From(ClearColor);
    // The middle pixel lies on the red box and the corner on the background, so a case shows what
    // happens to both.
    struct Case {
        const char* what;
        std::function<void(CommandBuffer&)> record;
        Color32 middle;
        Color32 corner;
        int blits;
    };
    const Case cases[] = {
        {"a plain blit of a texture onto the camera",
         [&](CommandBuffer& cmd) { cmd.Blit(&green, RenderTargetIdentifier::CameraTarget()); },
         Rgb(0, 255, 0), Rgb(0, 255, 0), 1},
        {"a plain round trip through a temporary changes nothing",
         [&](CommandBuffer& cmd) {
             cmd.GetTemporaryRT(temp, 64, 64);
             cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier(temp));
             cmd.Blit(RenderTargetIdentifier(temp), RenderTargetIdentifier::CameraTarget());
             cmd.ReleaseTemporaryRT(temp);
         },
         red, clear, 2},
        {"through a temporary with a full-screen shader",
         [&](CommandBuffer& cmd) {
             // Half the screen's size, so the picture is scaled down and up again. Both tested
             // pixels lie well inside an even colour, where bilinear filtering changes nothing.
             cmd.GetTemporaryRT(temp, 32, 32, 0, FilterMode::Bilinear);
             cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier(temp), invert);
             cmd.Blit(RenderTargetIdentifier(temp), RenderTargetIdentifier::CameraTarget());
             cmd.ReleaseTemporaryRT(temp);
         },
         Inverted(red), Inverted(clear), 2},
        {"onto its own source",
         [&](CommandBuffer& cmd) {
             // GL leaves the result undefined when a shader samples the texture it is drawing
             // into. The inverted picture is right only if the reads see the source as it was, and
             // this still has to count as one blit.
             cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget(), invert);
         },
         Inverted(red), Inverted(clear), 1},
        {"with a mesh shader, which tints what it copies",
         [&](CommandBuffer& cmd) {
             // The tint multiplies the source: red stays red, while the background (51, 102, 153)
             // keeps its red channel alone and becomes (51, 0, 0).
             cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget(),
                      redTint);
         },
         red, Rgb(clear.r, 0, 0), 1},
        {"a copy out and a blit back",
         [&](CommandBuffer& cmd) {
             // The copy is not counted as a blit, hence one and not two. Clearing to black in
             // between proves that the final picture comes from the kept texture.
             cmd.CopyTexture(RenderTargetIdentifier::CameraTarget(), keep.get());
             cmd.ClearRenderTarget(true, true, Color::Black());
             cmd.Blit(keep.get(), RenderTargetIdentifier::CameraTarget());
         },
         red, clear, 1},
    };
    auto feature = std::make_shared<RecordedFeature>();
    // Late enough that the box is already in the picture the commands read.
    feature->pass.renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    pipeline->AddFeature(feature);
    Put({0, 0, 5}, Mat("Unlit", Color::Red()));
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // The pass stays enqueued through the same feature; swapping its function is enough to
        // change what the next frame records.
        feature->pass.record = c.record;
        auto pixels = Frame();
        CHECK(Near(At(pixels, width / 2, height / 2), c.middle, 4));
        CHECK(Near(At(pixels, 1, 1), c.corner, 4));
        CHECK(backend->frameStats().blits == c.blits);
    }
}

TEST_CASE_FIXTURE(GlFixture, "global values and keywords reach shaders, material keywords too" *
                                 doctest::test_suite("gl")) {
    // A mat4 attribute takes four locations in a row, so a_Model fills 4 to 7. The model matrix
    // arrives as an attribute, not as a uniform.
    constexpr const char* Vertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 4) in mat4 a_Model;
uniform mat4 u_ViewProj;
void main() { gl_Position = u_ViewProj * (a_Model * vec4(a_Position, 1.0)); }
)";
    // The keyword's branch ignores _Tint and gives green, a colour no case sets as a tint, so
    // green can come from the keyword variant alone.
    constexpr const char* Fragment = R"(#version 300 es
precision highp float;
uniform vec4 _Tint;
out vec4 fragColor;
void main() {
#ifdef TEST_GREEN
    fragColor = vec4(0.0, 1.0, 0.0, 1.0);
#else
    fragColor = _Tint;
#endif
}
)";
    std::string error;
    REQUIRE_MESSAGE(backend->RegisterShader("Test/Tinted", Vertex, Fragment, error), error);
    auto mat = std::make_shared<Material>("Test/Tinted");
    Put({0, 0, 5}, mat);
    struct Case {
        const char* what;
        std::function<void()> set;
        Color32 middle;
    };
    // State carries over from case to case: once the material has its own red, switching the
    // global keyword off brings back red and not the global blue. The last case starts with the
    // global keyword off, so its green comes from the material.
    const Case cases[] = {
        {"a global colour", [] { Shader::SetGlobalColor("_Tint", Color::Blue()); }, Rgb(0, 0, 255)},
        {"the material's own value wins over the global", [&] { mat->SetColor("_Tint", Color::Red()); },
         Rgb(255, 0, 0)},
        {"a global keyword switches the variant", [] { Shader::EnableKeyword("TEST_GREEN"); },
         Rgb(0, 255, 0)},
        {"and switching it off switches back", [] { Shader::DisableKeyword("TEST_GREEN"); }, Rgb(255, 0, 0)},
        {"a material keyword switches the variant", [&] { mat->EnableKeyword("TEST_GREEN"); },
         Rgb(0, 255, 0)},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        c.set();
        auto pixels = Frame();
        CHECK(Near(At(pixels, width / 2, height / 2), c.middle));
    }
}

TEST_CASE_FIXTURE(GlFixture, "bad or unknown shaders are reported and never stop the frame" *
                                 doctest::test_suite("gl")) {
    LogCapture log;
    std::string error;
    CHECK_FALSE(
        backend->RegisterShader("Test/Broken", "", "#version 300 es\nvoid main() { nonsense; }\n", error));
    CHECK(error.find("Test/Broken") != std::string::npos);
    Put({0, 0, 5}, Mat("No/SuchShader", Color::Red()));
    // A second object with the same unknown name, and a second frame below, give four chances to
    // warn; one warning is expected for all of them.
    Put({2, 0, 5}, Mat("No/SuchShader", Color::Red()));
    auto pixels = Frame();
    Frame();
    // Drawn as Unlit, with one warning for the name.
    CHECK(Near(At(pixels, width / 2, height / 2), Rgb(255, 0, 0)));
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains("No/SuchShader"));
}
