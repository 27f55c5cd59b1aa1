/*
 * Runs whole frames of the render pipeline against a recording backend and reads back the calls it
 * received. A case places objects, cameras, features or UI sources, calls Frame, which clears the
 * record before running, and then checks the number, order and contents of the calls. Custom work
 * goes through ScriptedFeature, which enqueues its ScriptedPass when the pipeline asks it for
 * passes, and the pass runs the functions the test gave it. Several of those functions capture
 * locals by reference, so the locals must live until the last frame that runs them.
 */
#include <doctest/doctest.h>

#include <functional>
#include <stdexcept>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawContext.h"
#include "engine/render/UiRenderSource.h"

using namespace engine;
using testing::RenderFixture;

namespace {

// A pass whose work is given by the test.
class ScriptedPass : public RenderPass {
public:
    // Either function may stay empty; the pass then runs as usual and adds no commands of its own.
    std::function<void(CommandBuffer&, RenderingData&)> record;
    std::function<void(CommandBuffer&)> cleanup;

    // Borrows a pooled buffer, lets the test fill it and hands it to the context. The release
    // comes last, since a buffer back in the pool may be given to someone else.
    void Execute(ScriptableRenderContext& context, RenderingData& data) override {
        CommandBuffer* cmd = CommandBufferPool::Get("Scripted");
        if (record) record(*cmd, data);
        context.ExecuteCommandBuffer(*cmd);
        CommandBufferPool::Release(cmd);
    }
    // Records into the buffer it is given, so there is nothing to borrow, execute or release here.
    void FrameCleanup(CommandBuffer& cmd) override {
        if (cleanup) cleanup(cmd);
    }
};

// Owns its pass by value and enqueues a plain pointer to it, so the feature has to stay alive
// while a frame may still run the pass.
class ScriptedFeature : public ScriptableRendererFeature {
public:
    ScriptedPass pass;
    int created = 0;
    // One entry per call, in call order and kept across frames, so a test can compare it with the
    // expected camera order.
    std::vector<Camera*> askedFor;
    bool throwOnAdd = false;

    void Create() override { ++created; }
    // The camera is noted before the throw, so a failing call still leaves its trace, while the
    // pass is not enqueued.
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) override {
        askedFor.push_back(data.cameraData.camera);
        if (throwOnAdd) throw std::runtime_error("feature broke");
        renderer.EnqueuePass(&pass);
    }
};

// The test and the pipeline work on the same feature object, so its event and functions can still
// be set after this returns, as long as that happens before the frame.
std::shared_ptr<ScriptedFeature> AddFeature(RenderPipeline& pipeline) {
    auto feature = std::make_shared<ScriptedFeature>();
    pipeline.AddFeature(feature);
    return feature;
}

} // namespace

TEST_CASE_FIXTURE(RenderFixture, "renderers outside the view are culled, inside ones drawn") {
    auto mat = Mat("grey");
    struct Case {
        const char* what;
        Vector3 at;
        bool drawn;
    };
    // The camera sits at the origin looking along +z. The last box is the edge case: centred at z
    // 0.2 with half size 0.5, it reaches from -0.3 to 0.7, so part of it is behind the camera and
    // it must still be drawn.
    for (const Case& c :
         {Case{"ahead", {0, 0, 10}, true}, Case{"behind", {0, 0, -10}, false},
          Case{"far off to the side", {100, 0, 10}, false}, Case{"beyond the far plane", {0, 0, 2000}, false},
          Case{"straddling the near plane", {0, 0, 0.2f}, true}}) {
        CAPTURE(c.what);
        MeshRenderer* r = Put(c.at, mat);
        Frame();
        CHECK(backend.Count(RenderCall::DrawMesh) == (c.drawn ? 1 : 0));
        CHECK(pipeline.stats().culledRenderers == (c.drawn ? 0 : 1));
        CHECK(r->isVisible() == c.drawn);
        // Removed before the next case, because the expected counts of 0 and 1 assume a single
        // renderer in the world.
        Runtime::DestroyImmediate(r->gameObject());
    }
}

TEST_CASE_FIXTURE(RenderFixture, "disabled renderers, inactive objects and masked layers are not drawn") {
    auto mat = Mat("grey");
    MeshRenderer* disabled = Put({0, 0, 5}, mat);
    MeshRenderer* inactive = Put({0, 0, 6}, mat);
    MeshRenderer* masked = Put({0, 0, 7}, mat);
    MeshRenderer* noMaterial = Put({0, 0, 8}, nullptr);
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    masked->gameObject()->layer = 5;
    // Bit n of the mask stands for layer n, so clearing bit 5 hides just the object put on layer 5
    // above.
    camera->cullingMask = ~(1u << 5);
    Frame();
    CHECK(backend.Count(RenderCall::DrawMesh) == 0);

    disabled->SetEnabled(true);
    inactive->gameObject()->SetActive(true);
    camera->cullingMask = 0xFFFFFFFFu;
    Frame();
    REQUIRE(backend.Count(RenderCall::DrawMesh) == 1);
    // The three restored boxes share mesh and material and make one draw of 3. The renderer
    // without a material is enabled, active and in view all along, yet adds neither an instance
    // nor a draw.
    CHECK(backend.Of(RenderCall::DrawMesh)[0]->instances == 3);
    (void)noMaterial;
}

TEST_CASE_FIXTURE(RenderFixture, "equal mesh and material batch into one instanced draw") {
    auto red = Mat("red"), blue = Mat("blue");
    struct Case {
        const char* what;
        int count;
        std::function<MaterialHandle(int)> material;
        std::function<MeshHandle(int)> mesh;
        int draws;
    };
    // The expected draws are one per distinct pair of mesh and material, plus one when a pair
    // overflows a batch. Ten boxes alternating red and blue give 2 draws of 5, not 10 draws, and
    // the last case gives one full batch and one of 7.
    const std::vector<Case> cases = {
        {"ten boxes, one material", 10, [&](int) { return red; }, [](int) { return Mesh::Box(); }, 1},
        {"ten boxes, two materials interleaved", 10, [&](int i) { return i % 2 ? red : blue; },
         [](int) { return Mesh::Box(); }, 2},
        {"boxes and spheres, one material", 10, [&](int) { return red; },
         [](int i) { return i % 2 ? Mesh::Box() : Mesh::Sphere(); }, 2},
        {"more than a batch holds", RenderPipeline::MaxInstancesPerBatch + 7, [&](int) { return red; },
         [](int) { return Mesh::Box(); }, 2},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // Reset empties the world, the fixture's camera included, so each case needs a new camera
        // and starts with no renderers left from the case before.
        Runtime::Reset();
        camera = GameObject::Create("cam")->AddComponent<Camera>();
        // Lays the objects out 20 to a row, all in view, so that culling does not disturb the
        // counts. Object 25 lands at x 5 - 10 = -5, y 0.2 - 5 = -4.8 and z 30.25.
        for (int i = 0; i < c.count; ++i)
            Put({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) * 0.2f - 5.0f,
                 30.0f + i * 0.01f},
                c.material(i), c.mesh(i));
        Frame();
        CHECK(backend.Count(RenderCall::DrawMesh) == c.draws);
        int instances = 0;
        for (const RecordedCall* call : backend.Of(RenderCall::DrawMesh))
            instances += call->instances;
        // The draw count alone would not notice a lost or doubled object at a batch border; the
        // sum over all batches does.
        CHECK(instances == c.count);
        CHECK(pipeline.stats().meshDraws == c.draws);
        CHECK(pipeline.stats().instances == c.count);
        CHECK(pipeline.stats().visibleRenderers == c.count);
    }
}

TEST_CASE_FIXTURE(RenderFixture, "statistics count draw calls and triangles") {
    auto mat = Mat("grey");
    for (int i = 0; i < 4; ++i)
        Put({static_cast<float>(i), 0, 10}, mat);
    Put({0, 2, 10}, mat, Mesh::Sphere(8, 12));
    Frame();
    const RenderStats& s = pipeline.stats();
    CHECK(s.cameras == 1);
    // Four boxes in one batch and one sphere make 2 draws. Triangles are counted per instance, so
    // the batch adds 4 * 12 = 48 although it is a single call.
    CHECK(s.drawCalls == 2);
    CHECK(s.triangles == 4 * 12 + static_cast<long long>(Mesh::Sphere(8, 12)->triangleCount()));
    // The next frame starts from zero again.
    Frame();
    CHECK(pipeline.stats().drawCalls == 2);
}

TEST_CASE_FIXTURE(RenderFixture, "opaque geometry comes first, transparent geometry is drawn back to front") {
    auto glassNear = Mat("glass near", "Transparent"), glassMid = Mat("glass mid", "Transparent"),
         glassFar = Mat("glass far", "Transparent");
    // Added as near, far, middle, so neither insertion order nor its reverse passes. Blending
    // needs whatever lies behind a surface to be in the target first, hence 20, 12, 5 after the
    // wall, which is drawn first even though it is farthest away.
    Put({0, 0, 5}, glassNear, Mesh::Quad());
    Put({0, 0, 20}, glassFar, Mesh::Quad());
    Put({0, 0, 12}, glassMid, Mesh::Quad());
    Put({0, 0, 30}, Mat("wall"));
    Frame();
    auto draws = backend.Of(RenderCall::DrawMesh);
    REQUIRE(draws.size() == 4);
    CHECK(draws[0]->materialName == "wall");
    CHECK(draws[1]->materialName == "glass far");
    CHECK(draws[2]->materialName == "glass mid");
    CHECK(draws[3]->materialName == "glass near");
}

TEST_CASE_FIXTURE(RenderFixture, "within one batch opaque instances run nearest first") {
    auto mat = Mat("grey");
    Put({0, 0, 30}, mat);
    Put({0, 0, 10}, mat);
    Put({0, 0, 20}, mat);
    Frame();
    auto draws = backend.Of(RenderCall::DrawMesh);
    REQUIRE(draws.size() == 1);
    REQUIRE(draws[0]->matrices.size() == 3);
    // Put in at 30, 10, 20 and expected at 10, 20, 30. Near instances first let the depth test
    // reject hidden pixels behind them. These whole numbers are exact as floats, so a plain
    // comparison is enough.
    CHECK(draws[0]->matrices[0].GetPosition().z == 10);
    CHECK(draws[0]->matrices[1].GetPosition().z == 20);
    CHECK(draws[0]->matrices[2].GetPosition().z == 30);
}

TEST_CASE_FIXTURE(RenderFixture, "cameras render by depth, each with its own passes") {
    // The cameras are created as main, overlay, back but must render as back, main, overlay, so
    // creation order cannot pass for depth order.
    Camera* overlay = GameObject::Create("overlay")->AddComponent<Camera>();
    overlay->depth = 5;
    Camera* back = GameObject::Create("back")->AddComponent<Camera>();
    back->depth = -1;
    auto feature = AddFeature(pipeline);
    Frame();
    auto begins = backend.Of(RenderCall::BeginCamera);
    REQUIRE(begins.size() == 3);
    CHECK(begins[0]->camera == back);
    CHECK(begins[1]->camera == camera);
    CHECK(begins[2]->camera == overlay);
    CHECK(feature->askedFor == std::vector<Camera*>{back, camera, overlay});
    // Create runs once for the feature, although it was asked for passes three times.
    CHECK(feature->created == 1);
}

TEST_CASE_FIXTURE(RenderFixture, "a feature's passes run at their event around the scene draws") {
    auto opaque = Mat("opaque"), glass = Mat("glass", "Transparent");
    Put({0, 0, 10}, opaque);
    Put({0, 0, 5}, glass, Mesh::Quad());
    struct Case {
        RenderPassEvent event;
        const char* after; // the last scene draw before the pass's blit; "" for none
    };
    for (Case c : {Case{RenderPassEvent::BeforeRenderingOpaques, ""},
                   Case{RenderPassEvent::AfterRenderingOpaques, "opaque"},
                   Case{RenderPassEvent::BeforeRenderingTransparents, "opaque"},
                   Case{RenderPassEvent::AfterRenderingTransparents, "glass"},
                   Case{RenderPassEvent::AfterRendering, "glass"}}) {
        CAPTURE(static_cast<int>(c.event));
        auto feature = AddFeature(pipeline);
        // Set after the feature was added, which works because the frame has not asked for its
        // passes yet.
        feature->pass.renderPassEvent = c.event;
        // Blitting the camera target onto itself serves as a marker: the test looks at where the
        // call sits in the record, not at the picture.
        feature->pass.record = [](CommandBuffer& cmd, RenderingData&) {
            cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget());
        };
        Frame();
        int blit = backend.IndexOf(RenderCall::Blit);
        REQUIRE(blit >= 0);
        // A blit recorded without a material carries the id 0.
        CHECK(backend.calls()[static_cast<std::size_t>(blit)].materialId == 0);
        // Keeps the material of the latest mesh draw before the blit, and stays empty when the
        // pass ran ahead of the scene.
        std::string lastDraw;
        for (int i = 0; i < blit; ++i)
            if (backend.calls()[static_cast<std::size_t>(i)].type == RenderCall::DrawMesh)
                lastDraw = backend.calls()[static_cast<std::size_t>(i)].materialName;
        CHECK(lastDraw == c.after);
        // Even the AfterRendering event still belongs to the camera, so its work has to come
        // before the camera ends.
        CHECK(blit < backend.IndexOf(RenderCall::EndCamera));
        // A feature left in place would put its own blit into the next case and spoil the search
        // for the marker.
        pipeline.RemoveFeature(feature.get());
    }
}

TEST_CASE_FIXTURE(RenderFixture, "passes of one event run in the order they were enqueued") {
    auto first = AddFeature(pipeline), second = AddFeature(pipeline);
    // Makes a recording function whose blit can be recognised by its material name. The inner
    // lambda holds the handle by value, because mat goes out of scope long before the frame runs.
    auto blitWith = [](const char* name) {
        auto mat = Mat(name);
        return [mat](CommandBuffer& cmd, RenderingData&) {
            cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget(), mat, 0);
        };
    };
    // With the same event on both passes, the event cannot decide between them and the order of
    // enqueuing has to.
    first->pass.renderPassEvent = second->pass.renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    first->pass.record = blitWith("first");
    second->pass.record = blitWith("second");
    Frame();
    auto blits = backend.Of(RenderCall::Blit);
    REQUIRE(blits.size() == 2);
    CHECK(blits[0]->materialName == "first");
    CHECK(blits[1]->materialName == "second");
}

TEST_CASE_FIXTURE(RenderFixture,
                  "temporary targets resolve by id, are reused across frames and are released") {
    int temp = Shader::PropertyToID("_TempRT1");
    auto composite = Mat("composite");
    auto feature = AddFeature(pipeline);
    feature->pass.renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    feature->pass.record = [&](CommandBuffer& cmd, RenderingData& data) {
        // A copy, so shrinking it to a quarter in each direction and dropping the depth buffer
        // leaves the camera's own descriptor alone.
        RenderTextureDescriptor d = data.cameraData.cameraTargetDescriptor;
        d.width /= 4;
        d.height /= 4;
        d.depthBufferBits = 0;
        cmd.GetTemporaryRT(temp, d, FilterMode::Bilinear);
        cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier(temp), composite, 3);
        cmd.Blit(RenderTargetIdentifier(temp), RenderTargetIdentifier::CameraTarget(), composite, 0);
    };
    // The release sits in the cleanup, after the pass has recorded both blits that need the
    // target. Without it the frame would end with a warning about an unreleased target.
    feature->pass.cleanup = [&](CommandBuffer& cmd) { cmd.ReleaseTemporaryRT(temp); };

    LogCapture log;
    Frame();
    auto blits = backend.Of(RenderCall::Blit);
    REQUIRE(blits.size() == 2);
    CHECK(blits[0]->source == "camera");
    CHECK(blits[0]->destination == "temp:_TempRT1");
    CHECK(blits[0]->pass == 3);
    CHECK(blits[1]->source == "temp:_TempRT1");
    CHECK(blits[1]->destination == "camera");
    // Released means given back, not destroyed: nothing is held after the frame, while the one
    // texture waits in the pool for the next request.
    CHECK(pipeline.temporaryTargets().heldCount() == 0);
    CHECK(pipeline.temporaryTargets().pooledCount() == 1);

    Frame();
    Frame();
    CHECK(pipeline.temporaryTargets().pooledCount() == 1); // the same texture every frame
    CHECK(log.Count(LogLevel::Warning) == 0);
    CHECK(log.Count(LogLevel::Error) == 0);
}

TEST_CASE_FIXTURE(RenderFixture, "a forgotten temporary is released after the camera, with a warning") {
    int temp = Shader::PropertyToID("_Forgotten");
    auto feature = AddFeature(pipeline);
    // No cleanup is set, so nothing in the pass gives the target back and the pipeline has to do
    // it.
    feature->pass.record = [&](CommandBuffer& cmd, RenderingData&) { cmd.GetTemporaryRT(temp, 64, 64); };
    LogCapture log;
    Frame();
    CHECK(log.Contains(LogLevel::Warning,
                       "[RenderPipeline] temporary render target '_Forgotten' was not released"));
    CHECK(pipeline.temporaryTargets().heldCount() == 0);
}

TEST_CASE_FIXTURE(RenderFixture, "commands naming a target that does not exist are refused and logged") {
    int never = Shader::PropertyToID("_NeverAcquired");
    auto feature = AddFeature(pipeline);
    // The identifier is built from a live texture whose sole owner is then reset, so by the time
    // the frame runs it names a texture that no longer exists.
    auto released = std::make_shared<RenderTexture>(8, 8);
    RenderTargetIdentifier gone(released.get());
    released.reset();
    feature->pass.record = [&](CommandBuffer& cmd, RenderingData&) {
        // The blit has a bad source and the copy a bad destination, so both sides of a command are
        // tried.
        cmd.Blit(RenderTargetIdentifier(never), RenderTargetIdentifier::CameraTarget());
        cmd.CopyTexture(RenderTargetIdentifier::CameraTarget(), gone);
        cmd.ReleaseTemporaryRT(never); // harmless
    };
    LogCapture log;
    Frame();
    CHECK(backend.Count(RenderCall::Blit) == 0);
    CHECK(backend.Count(RenderCall::CopyTexture) == 0);
    CHECK(log.Contains(LogLevel::Error, "'_NeverAcquired' is used without being acquired"));
    CHECK(log.Contains(LogLevel::Error, "texture that was destroyed"));
}

TEST_CASE_FIXTURE(RenderFixture,
                  "global values from command buffers reach the backend before the next blit") {
    // The id of _BloomTex plays two parts below: it names the temporary target and also the global
    // texture property that the target is bound to.
    int offset = Shader::PropertyToID("_BlurOffset"), bloomTex = Shader::PropertyToID("_BloomTex");
    int keyword = Shader::PropertyToID("USE_BLOOM");
    auto feature = AddFeature(pipeline);
    feature->pass.record = [&](CommandBuffer& cmd, RenderingData&) {
        cmd.GetTemporaryRT(bloomTex, 32, 32);
        cmd.SetGlobalFloat(offset, 1.5f);
        cmd.SetGlobalTexture(bloomTex, RenderTargetIdentifier(bloomTex));
        cmd.EnableShaderKeyword(keyword);
        cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget());
    };
    feature->pass.cleanup = [&](CommandBuffer& cmd) { cmd.ReleaseTemporaryRT(bloomTex); };
    Frame();
    int setFloat = backend.IndexOf(RenderCall::SetGlobalFloat);
    int setTexture = backend.IndexOf(RenderCall::SetGlobalTexture);
    int setKeyword = backend.IndexOf(RenderCall::SetGlobalKeyword);
    int blit = backend.IndexOf(RenderCall::Blit);
    // These must be required first: a negative index means the call was not recorded, and it would
    // pass the order checks below, since -1 is less than any real position.
    REQUIRE(setFloat >= 0);
    REQUIRE(setTexture >= 0);
    REQUIRE(setKeyword >= 0);
    CHECK(setFloat < blit);
    CHECK(setTexture < blit);
    CHECK(setKeyword < blit);
    CHECK(backend.calls()[static_cast<std::size_t>(setFloat)].value == 1.5f);
    CHECK(backend.calls()[static_cast<std::size_t>(setTexture)].source == "temp:_BloomTex");
    CHECK(backend.calls()[static_cast<std::size_t>(setKeyword)].flag);
    // The values must also be visible through Shader, so that code reading the globals agrees with
    // what the backend was sent.
    CHECK(Shader::GetGlobalFloat(offset) == 1.5f);
    CHECK(Shader::IsKeywordEnabled(keyword));
}

TEST_CASE_FIXTURE(RenderFixture, "globals set outside the frame are uploaded once, at the next frame") {
    int contrast = Shader::PropertyToID("_Contrast");
    Shader::SetGlobalFloat(contrast, 1.25f);
    Frame();
    auto sets = backend.Of(RenderCall::SetGlobalFloat);
    // Exactly one upload can be expected because the fixture resets the globals before the test
    // sets this one.
    REQUIRE(sets.size() == 1);
    CHECK(sets[0]->propertyId == contrast);
    CHECK(backend.IndexOf(RenderCall::SetGlobalFloat) < backend.IndexOf(RenderCall::BeginCamera));
    Frame();
    // The value has not changed since the last frame, so nothing is sent again.
    CHECK(backend.Count(RenderCall::SetGlobalFloat) == 0);
}

TEST_CASE_FIXTURE(RenderFixture, "a failing feature is logged and the frame still draws") {
    Put({0, 0, 10}, Mat("grey"));
    auto feature = AddFeature(pipeline);
    feature->throwOnAdd = true;
    LogCapture log;
    Frame();
    // The message names the feature's type, the step that failed and the text of the exception.
    // The checks below show that the exception stopped neither the scene draw nor the end of the
    // frame.
    CHECK(log.Contains(LogLevel::Error, "ScriptedFeature AddRenderPasses failed: feature broke"));
    CHECK(backend.Count(RenderCall::DrawMesh) == 1);
    CHECK(backend.Count(RenderCall::EndFrame) == 1);
}

TEST_CASE_FIXTURE(RenderFixture, "the UI draws once per frame after every camera") {
    struct Hud : UiRenderSource {
        int order = 0;
        Color color;
        int UiSortOrder() const override { return order; }
        void RenderUi(UiDrawContext& draw) override {
            UiQuad quad;
            // Two opposite corners are enough for this test. The second takes its x from the draw
            // context, which is how the screen width of 800 gets into the recorded call.
            quad.corners[0] = {0, 0};
            quad.corners[2] = {static_cast<float>(draw.screenWidth()), 40};
            quad.color = color;
            draw.DrawQuad(quad);
            UiText text;
            text.text = "Score";
            draw.DrawText(text);
        }
    };
    // The source with order 10 is added first, yet the one with order 0 has to draw first so that
    // the higher one ends up on top.
    Hud top, bottom;
    top.order = 10;
    top.color = Color::Red();
    bottom.color = Color::Blue();
    pipeline.AddUiSource(&top);
    pipeline.AddUiSource(&bottom);
    // With a second camera, the check against the last EndCamera tells drawing after every camera
    // from drawing after the first.
    GameObject::Create("second")->AddComponent<Camera>()->depth = 3;
    Frame();
    int beginUi = backend.IndexOf(RenderCall::BeginUi);
    REQUIRE(beginUi >= 0);
    CHECK(beginUi > backend.LastIndexOf(RenderCall::EndCamera));
    auto quads = backend.Of(RenderCall::DrawUiQuad);
    REQUIRE(quads.size() == 2);
    CHECK(quads[0]->color == Color::Blue());
    CHECK(quads[1]->color == Color::Red());
    CHECK(quads[0]->vector.z == 800);
    CHECK(backend.Count(RenderCall::DrawUiText) == 2);
    // Two sources with one quad and one text each.
    CHECK(pipeline.stats().uiDraws == 4);
    // The pipeline was given plain pointers to locals, so they must be taken out before the locals
    // go away.
    pipeline.RemoveUiSource(&top);
    pipeline.RemoveUiSource(&bottom);
    Frame();
    CHECK(backend.Count(RenderCall::BeginUi) == 0);
}

TEST_CASE_FIXTURE(RenderFixture,
                  "a preview camera renders into its texture on demand and the pixels read back") {
    Camera* preview = GameObject::Create("preview")->AddComponent<Camera>();
    // Disabling keeps the camera out of the normal frame, while an explicit Render call still
    // works.
    preview->SetEnabled(false);
    preview->clearFlags = CameraClearFlags::SolidColor;
    preview->backgroundColor = Color{0, 1, 0, 1};
    auto texture = std::make_shared<RenderTexture>(60, 40, 24);
    texture->name = "preview target";
    preview->targetTexture = texture;
    Put({0, 0, 5}, Mat("item"));

    Frame();
    CHECK(backend.Count(RenderCall::BeginCamera) == 1); // disabled: not part of the frame

    // Render is called directly, without the clearing that Frame does, so the calls of the last
    // frame have to be dropped by hand.
    backend.Clear();
    preview->Render();
    auto begins = backend.Of(RenderCall::BeginCamera);
    REQUIRE(begins.size() == 1);
    CHECK(begins[0]->destination == "preview target");
    REQUIRE(backend.Count(RenderCall::DrawMesh) == 1);
    CHECK(backend.Of(RenderCall::DrawMesh)[0]->destination == "preview target");

    // ReadPixels takes its pixels from the active render texture, so the preview target is made
    // active first.
    RenderTexture::SetActive(texture.get());
    Texture2D image(60, 40);
    REQUIRE(image.ReadPixels(Rect{0, 0, 60, 40}, 0, 0));
    CHECK(image.GetPixel32(0, 0) == Color32{0, 255, 0, 255});
    // The pixel at 59, 39 is the last one of a 60 by 40 image, so both ends of the copied area are
    // covered.
    CHECK(image.GetPixel32(59, 39) == Color32{0, 255, 0, 255});
    // The active texture is shared state, and this one is a local that is about to go away.
    RenderTexture::SetActive(nullptr);
}

TEST_CASE_FIXTURE(RenderFixture, "lights and ambient colour reach the camera state") {
    GameObject* sun = GameObject::Create("sun");
    // A quarter turn about x tips the forward axis from +z to straight down, which is the
    // direction expected below.
    sun->transform()->SetEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color{1, 0.5f, 0.25f, 1};
    light->intensity = 2;
    RenderSettings::ambientLight = Color{0.1f, 0.2f, 0.3f, 1};
    Frame();
    // This refers into the backend's record, so it has to be read before the next Frame clears
    // that record.
    const CameraState& lit = backend.Of(RenderCall::BeginCamera)[0]->cameraState;
    CHECK(lit.hasLight);
    CHECK(Approximately(lit.lightDirection, Vector3::Down()));
    // Intensity scales the colour but not alpha: (1, 0.5, 0.25) times 2 is (2, 1, 0.5), and alpha
    // stays 1.
    CHECK(Approximately(lit.lightColor, Color{2, 1, 0.5f, 1}));
    CHECK(lit.ambientLight == Color{0.1f, 0.2f, 0.3f, 1});
    CHECK(lit.camera == camera);

    light->SetEnabled(false);
    Frame();
    CHECK_FALSE(backend.Of(RenderCall::BeginCamera)[0]->cameraState.hasLight);
}

TEST_CASE_FIXTURE(RenderFixture,
                  "a placed mesh draws and culls at its pose inside the object and moves with it") {
    MeshRenderer* r = Put({0, 0, 20}, Mat("red"));
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    r->SetPlacement({2, 0, 0}, turn, {1, 2, 3});
    // Maps a point of the mesh to the world with the matrix that was really drawn, so the test
    // covers what the backend receives and not just what the renderer stores.
    auto drawnAt = [&](const Vector3& local) {
        auto calls = backend.Of(RenderCall::DrawMesh);
        REQUIRE(calls.size() == 1);
        return calls[0]->matrices.at(0).MultiplyPoint3x4(local);
    };
    Frame();
    // The corner (0.5, 0.5, 0.5) of the unit box: scaled, turned a quarter about y, moved 2 along x.
    Vector3 corner = drawnAt({0.5f, 0.5f, 0.5f});
    // Scaling gives (0.5, 1, 1.5), the turn makes that (1.5, 1, -0.5), the shift adds 2 to x, and
    // the object at z 20 brings it to (3.5, 1, 19.5).
    CHECK(corner.x == doctest::Approx(3.5f));
    CHECK(corner.y == doctest::Approx(1.0f));
    CHECK(corner.z == doctest::Approx(19.5f));
    Bounds b = r->bounds();
    CHECK(b.center.x == doctest::Approx(2.0f));
    CHECK(b.center.z == doctest::Approx(20.0f));
    // The scaled half sizes are (0.5, 1, 1.5), and the quarter turn about y swaps x and z.
    CHECK(b.extents.x == doctest::Approx(1.5f));
    CHECK(b.extents.y == doctest::Approx(1.0f));
    CHECK(b.extents.z == doctest::Approx(0.5f));

    r->transform()->SetPosition({0, 0, 30});
    Frame();
    // The placement was not set again, so this shows that drawing and bounds both follow the
    // object's transform after it has moved.
    CHECK(drawnAt(Vector3::Zero()).z == doctest::Approx(30.0f));
    CHECK(r->bounds().center.z == doctest::Approx(30.0f));

    // The object stands in view, the mesh placed behind the camera does not: it is culled.
    r->SetPlacement({0, 0, -60}, Quaternion::Identity(), Vector3::One());
    // The mesh centre is now at z 30 - 60 = -30, behind the camera.
    Frame();
    CHECK(backend.Count(RenderCall::DrawMesh) == 0);
}

TEST_CASE_FIXTURE(RenderFixture,
                  "a backend put in place of the first draws the next frames and gets every global again") {
    Put({0, 0, 5}, Mat("red"));
    int contrast = Shader::PropertyToID("_Contrast");
    Shader::SetGlobalFloat(contrast, 1.25f);
    Frame();
    REQUIRE(backend.Count(RenderCall::SetGlobalFloat) == 1);

    RecordingBackend restored;
    pipeline.SetBackend(restored);
    Frame();
    // Frame cleared this record, and the replaced backend received nothing afterwards.
    CHECK(backend.calls().empty());
    CHECK(&pipeline.backend() == &restored);
    CHECK(restored.Count(RenderCall::DrawMesh) == 1);
    auto sets = restored.Of(RenderCall::SetGlobalFloat);
    // The global has not changed since the first frame, so it is sent again purely because the new
    // backend has never seen it.
    REQUIRE(sets.size() == 1);
    CHECK(sets[0]->propertyId == contrast);
    CHECK(restored.IndexOf(RenderCall::SetGlobalFloat) < restored.IndexOf(RenderCall::DrawMesh));
}
