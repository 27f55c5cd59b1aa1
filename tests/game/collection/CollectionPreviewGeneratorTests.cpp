/*
 * Checks the collection's preview pictures by reading back the calls that a recording render
 * backend logged. A test puts characters into the "Collection" asset or leaves it out, builds the
 * generator, and lets a frame run in which the pictures are made. The logged BeginCamera,
 * DrawMesh, EndCamera and CopyTexture calls are then compared with the Preview sprites of the
 * characters. The collection has to be in place before that first frame, because later frames
 * render no more pictures. The framing test runs no frame: it calls the generator's methods
 * directly and projects model bounds through its camera.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CollectionScreenFixture.h"
#include "engine/core/Runtime.h"
#include "engine/math/Bounds.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "src/collection/CollectionPreviewGenerator.h"
#include "src/core/events/CollectionPanelRequested.h"
#include "src/scene/CharacterModels.h"
#include "src/scene/CollectionPreviewScene.h"

using namespace engine;

namespace {

// The name given here comes back as materialName in the recorded draw calls, which is what
// MaterialsDrawnFrom collects.
MaterialHandle Paint(const std::string& name) {
    auto material = std::make_shared<Material>("Lit");
    material->name = name;
    return material;
}

// The generator as the game scene builds it, over a recording backend, on a screen whose width
// does not divide by the aspect ratio.
struct PreviewFixture : testing::CollectionScreenFixture {
    // Declared before the pipeline, which is constructed from it: members are built in this order
    // and destroyed in reverse.
    RecordingBackend backend;
    RenderPipeline pipeline{backend};

    PreviewFixture() {
        Runtime::AddSystem(&pipeline);
        // 1001 / 1.5 is 667.33, so a target height rounded up to 668 would fail the size checks.
        Screen::SetSize(1001, 1800);
        Shader::ResetGlobals();
    }
    // The screen size is global state, so it is put back for the tests that follow.
    ~PreviewFixture() { Screen::Reset(); }

    // Characters with one box each, painted "Body-<id>" so a draw tells which one it was.
    void MakeBoxCollection(const std::vector<std::string>& ids) {
        // Pairs an id with a function that builds its model. The function copies the id because it
        // is stored in the collection and runs after the loop variable is gone.
        auto collection = std::make_unique<ItemCollection>();
        for (const std::string& id : ids)
            collection->Prefabs.emplace_back(id, [id] {
                GameObject* model = GameObject::Create(id);
                auto* player = model->AddComponent<Player>();
                player->id = id;
                player->type = CollectibleType::Currency;
                GameObject::Create("Body", model->transform())
                    ->AddComponent<MeshRenderer>(Mesh::Box(), Paint("Body-" + id));
                return player;
            });
        // Must come before the move in the next statement, which leaves this pointer empty.
        characters = collection->InstantiateAll(nullptr);
        AssetDatabase::Add("Collection", std::move(collection));
    }

    // Runs no frame itself, so no picture exists on return. A test can still add scenery or more
    // objects before the Frames call that makes the pictures.
    static CollectionPreviewGenerator& Build() {
        stilt::BuildCollectionPreviews();
        auto* generator = Runtime::FindObjectOfType<CollectionPreviewGenerator>(true);
        REQUIRE(generator);
        return *generator;
    }

    // Positions in the recorded calls of the preview camera's renders.
    std::vector<int> PreviewRenders(const Camera* camera) const {
        // Positions are kept rather than the calls themselves, so that a render can be put in
        // order against the copies and used as the start of a search.
        std::vector<int> at;
        for (int i = 0; i < static_cast<int>(backend.calls().size()); ++i)
            if (backend.calls()[i].type == RenderCall::BeginCamera && backend.calls()[i].camera == camera)
                at.push_back(i);
        return at;
    }
    // Looks at one render: begin is the position of its BeginCamera, and the loop stops at the
    // first EndCamera after it. With begin at 4 and EndCamera at 7, calls 5 and 6 are examined.
    std::vector<std::string> MaterialsDrawnFrom(int begin) const {
        std::vector<std::string> names;
        for (int i = begin + 1; i < backend.IndexOf(RenderCall::EndCamera, begin); ++i)
            if (backend.calls()[i].type == RenderCall::DrawMesh)
                names.push_back(backend.calls()[i].materialName);
        return names;
    }
    // Counts the Player components still in the scene, so a model left behind by the generator
    // raises the number above that of the characters.
    static std::size_t PlayerCount() {
        std::vector<Player*> players;
        Runtime::FindObjectsOfType<Player>(players, true);
        return players.size();
    }
};

} // namespace

TEST_CASE_FIXTURE(PreviewFixture, "at start every collectible is rendered once into one target and copied "
                                  "into a picture of its own, and the generator hides") {
    MakeBoxCollection({"Default", "Robot", "Ninja"});
    CollectionPreviewGenerator& generator = Build();
    // A single frame has to be enough for all three pictures.
    Frames(1);

    REQUIRE(generator.renderTexture);
    const RenderTexture& target = *generator.renderTexture;
    CHECK(target.width() == 1001);
    CHECK(target.height() == 667); // 1001 / 1.5, truncated
    CHECK(target.depth() == 24);
    CHECK(generator.renderCamera->targetTexture == generator.renderTexture);

    const std::vector<int> renders = PreviewRenders(generator.renderCamera.get());
    // Required, not just checked, because the loop below indexes renders by character. It also
    // pairs renders[i] with characters[i], so the pictures must be made in collection order.
    REQUIRE(renders.size() == 3);
    const std::vector<const RecordedCall*> copies = backend.Of(RenderCall::CopyTexture);
    REQUIRE(copies.size() == 3);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Player& character = *characters[i];
        CAPTURE(character.UniqueId());
        const int render = renders[i];
        CHECK(backend.calls()[render].cameraState.target == &target);
        CHECK_FALSE(backend.calls()[render].cameraState.shadows); // nothing to fall on
        // The copy follows its render, before the next one starts.
        const int copy = backend.IndexOf(RenderCall::CopyTexture, render);
        CHECK(copy > render);
        // All renders share one target, so a copy taken after the next render began would hold the
        // wrong model. The last render has no successor to compare with.
        if (i + 1 < renders.size()) CHECK(copy < renders[i + 1]);
        CHECK(backend.calls()[copy].source == "CollectionPreview");
        CHECK(backend.calls()[copy].destination == "Preview:" + character.UniqueId());
        // Exactly one name is expected, as a model has one box. A previous model still standing in
        // front of the camera would add a second.
        CHECK(MaterialsDrawnFrom(render) == std::vector<std::string>{"Body-" + character.UniqueId()});

        const Sprite preview = character.Preview();
        REQUIRE(preview.texture());
        CHECK(preview.texture()->name == "Preview:" + character.UniqueId());
        CHECK(preview.texture()->width() == 1001);
        CHECK(preview.texture()->height() == 667);
        // The sprite spans the whole texture, with its pivot in the middle.
        CHECK(preview.rect() == Rect{0, 0, 1001, 667});
        CHECK(preview.pivot() == Vector2{0.5f, 0.5f});
    }
    // Each picture is a texture of its own.
    CHECK(characters[0]->Preview().texture() != characters[1]->Preview().texture());
    // The models built for the pictures are gone, the scene's characters stay.
    CHECK(generator.content->childCount() == 0);
    // Three characters came from MakeBoxCollection; three leftover picture models would make it
    // six.
    CHECK(PlayerCount() == 3);
    CHECK_FALSE(generator.gameObject()->activeSelf());

    // Pictures are made once: later frames never render the preview camera again.
    Frames(3);
    CHECK(PreviewRenders(generator.renderCamera.get()).size() == 3);
}

TEST_CASE_FIXTURE(PreviewFixture, "a picture shows the model alone, never the scene around it") {
    MakeBoxCollection({"Robot"});
    CollectionPreviewGenerator& generator = Build();
    // Scenery right where the model stands, on the scene's own layer.
    GameObject* scenery = GameObject::Create("Scenery");
    // Possible before any frame has run, because the generator's content already exists once Build
    // returns. Sharing the position puts the scenery in the camera's view, so distance cannot be
    // what keeps it out of the picture.
    scenery->transform()->SetPosition(generator.content->position());
    scenery->AddComponent<MeshRenderer>(Mesh::Box(), Paint("Scenery"));
    Frames(1);
    const std::vector<int> renders = PreviewRenders(generator.renderCamera.get());
    REQUIRE(renders.size() == 1);
    CHECK(MaterialsDrawnFrom(renders[0]) == std::vector<std::string>{"Body-Robot"});
}

TEST_CASE_FIXTURE(PreviewFixture,
                  "without a collection nothing is rendered or made, and the generator hides") {
    // MakeBoxCollection is not called, so the generator starts with no "Collection" asset to read.
    CollectionPreviewGenerator& generator = Build();
    Frames(1);
    CHECK_FALSE(generator.renderTexture);
    CHECK(PreviewRenders(generator.renderCamera.get()).empty());
    CHECK(backend.Count(RenderCall::CopyTexture) == 0);
    CHECK_FALSE(generator.gameObject()->activeSelf());
}

// A headless run nobody looks at has no pipeline at all.
TEST_CASE_FIXTURE(testing::CollectionScreenFixture, "where nothing renders no picture is made, and the "
                                                    "generator hides") {
    // The plain fixture registers no pipeline. This confirms the precondition, since a pipeline
    // left over from elsewhere would make the test meaningless.
    REQUIRE(RenderPipeline::Current() == nullptr);
    MakeCollection({{"Robot", CollectibleType::Currency}});
    stilt::BuildCollectionPreviews();
    auto* generator = Runtime::FindObjectOfType<CollectionPreviewGenerator>(true);
    REQUIRE(generator);
    Frames(1);
    CHECK(Character("Robot").Preview().empty());
    CHECK_FALSE(generator->renderTexture);
    CHECK_FALSE(generator->gameObject()->activeSelf());
}

TEST_CASE_FIXTURE(PreviewFixture, "every character model stands whole and centred in its picture") {
    CollectionPreviewGenerator& generator = Build();
    // No frame runs in this test, so the camera is set up by a direct call before it is used for
    // projection.
    generator.InitializeRendering();
    const Camera& camera = *generator.renderCamera;
    for (std::string_view name : stilt::CharacterModelNames()) {
        CAPTURE(name);
        CollectibleDefinition entry;
        entry.id = std::string(name);
        entry.model = std::string(name);
        Player* model = engine::Instantiate(stilt::CharacterModelTemplate(entry), generator.content.get());
        REQUIRE(model);
        // Framing comes before the bounds are read, since they are projected through the camera as
        // it stands afterwards.
        generator.FrameModel(*model->transform());
        std::vector<MeshRenderer*> parts;
        model->gameObject()->GetComponentsInChildren(parts, true);
        REQUIRE_FALSE(parts.empty());
        // Starts from a real part rather than an empty box, which could pull a point outside the
        // model into the result.
        Bounds body = parts.front()->bounds();
        for (const MeshRenderer* part : parts)
            body.Encapsulate(part->bounds());
        // The limits start inverted so that the first corner replaces them: a corner at x 0.3 sets
        // both left and right to 0.3.
        float left = 1, right = 0, bottom = 1, top = 0;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose between max and min for x, y and z. Corner 5, binary
            // 101, takes max x, min y and max z, so 0 to 7 covers the whole box.
            const Vector3 point{corner & 1 ? body.max().x : body.min().x,
                                corner & 2 ? body.max().y : body.min().y,
                                corner & 4 ? body.max().z : body.min().z};
            const Vector3 seen = camera.WorldToViewportPoint(point);
            left = std::min(left, seen.x), right = std::max(right, seen.x);
            bottom = std::min(bottom, seen.y), top = std::max(top, seen.y);
        }
        CAPTURE(left);
        CAPTURE(right);
        CAPTURE(bottom);
        CAPTURE(top);
        // Whole, with a margin; centred across; large enough to read in a slot.
        CHECK(left > 0.05f);
        CHECK(right < 0.95f);
        CHECK(bottom > 0.03f);
        CHECK(top < 0.97f);
        // doctest scales the epsilon by one plus the larger of the two values, so a centre between
        // about 0.35 and 0.66 passes.
        CHECK((left + right) / 2 == doctest::Approx(0.5f).epsilon(0.1));
        CHECK(top - bottom > 0.6f);
        // Removed at once, so the next model is framed with no earlier one beside it.
        DestroyImmediate(model->gameObject());
    }
}

TEST_CASE_FIXTURE(PreviewFixture, "the slots and the large display show the generated pictures, "
                                  "white when owned and dimmed under the lock when not") {
    MakeBoxCollection({"Default", "Robot"});
    Own("Default");
    // Built before the panel, because BuildPanel runs a frame and the pictures are made in it.
    // They therefore exist when the request below fills the slots.
    Build();
    CollectionPanel* panel = BuildPanel();
    CollectionPanelRequested::Raise();
    Frames(1);
    const CollectionElement& owned = Slot(*panel, 0);
    const CollectionElement& locked = Slot(*panel, 1);
    // Compares texture addresses, so the slot must show the generated texture itself and not an
    // equal copy.
    CHECK(owned.previewImage->texture.get() == Character("Default").Preview().texture());
    CHECK(owned.previewImage->color == Color::White());
    CHECK_FALSE(owned.lockIcon->gameObject()->activeSelf());
    CHECK(locked.previewImage->texture.get() == Character("Robot").Preview().texture());
    CHECK(locked.previewImage->color == locked.lockedColor);
    CHECK(locked.lockIcon->gameObject()->activeSelf());
    CHECK(panel->featuredElement->previewImage->texture.get() == Character("Default").Preview().texture());
}
