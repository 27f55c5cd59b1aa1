/*
 * Pins down how materials are shared, copied and changed, and how shader properties are named.
 * Renderers start out on a common material, and the first call to material() swaps in a private
 * copy, so later edits stay with that renderer. Properties and keywords can be addressed by name
 * or by the integer id that Shader hands out for it. The last test works on global shader state,
 * which outlives a single test and is therefore reset at both ends.
 */
#include <doctest/doctest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "material() gives one renderer its own copy and leaves the others alone") {
    auto shared = std::make_shared<Material>("Lit");
    shared->name = "Stripe";
    shared->SetColor(Color::White());
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(Mesh::Box(), shared);

    const MaterialHandle& own = a->material();
    REQUIRE(own);
    own->SetColor(Color::Red());

    CHECK(own.get() != shared.get());
    CHECK(a->HasOwnMaterial());
    // Once the copy exists it is what sharedMaterial() returns as well, so the original can no
    // longer be reached through this renderer.
    CHECK(a->sharedMaterial() == own);
    CHECK(a->material().get() == own.get()); // a second call hands back the same copy
    CHECK(own->name == "Stripe (Instance)");
    CHECK(own->color() == Color::Red());
    CHECK(shared->color() == Color::White());
    CHECK(b->sharedMaterial() == shared);
    CHECK_FALSE(b->HasOwnMaterial());

    // Assigning a material drops the copy; the next material() copies the new one.
    auto other = std::make_shared<Material>("Unlit");
    a->SetSharedMaterial(other);
    CHECK_FALSE(a->HasOwnMaterial());
    // Calling material() again makes a new copy, this time of the newly assigned material.
    CHECK(a->material().get() != other.get());
    CHECK(a->material()->shader() == "Unlit");
}

TEST_CASE_FIXTURE(testing::EngineFixture, "material() on a renderer without a material gives nothing") {
    auto* r = GameObject::Create("bare")->AddComponent<MeshRenderer>(Mesh::Box());
    // With nothing to copy the handle is empty, and asking for it doesn't create a default
    // material behind the caller's back.
    CHECK_FALSE(r->material());
    CHECK_FALSE(r->HasOwnMaterial());
}

TEST_CASE("property ids are stable, distinct and name their property") {
    int base = Shader::PropertyToID("_BaseColor");
    int other = Shader::PropertyToID("_EmissionColor");
    // 0 is kept free to mean no property; its name, like that of an id never handed out, reads as
    // empty.
    CHECK(base != 0);
    CHECK(base != other);
    // The string is put together at run time, so the id has to depend on the characters and not on
    // the address of a literal.
    CHECK(Shader::PropertyToID(std::string("_Base") + "Color") == base);
    CHECK(Shader::PropertyName(base) == "_BaseColor");
    CHECK(Shader::PropertyName(0).empty());
    CHECK(Shader::PropertyName(1 << 30).empty());
    CHECK(Material::BaseColorId() == base);
}

TEST_CASE("material properties read back by id or by name, and missing ones read as empty") {
    Material m("Lit");
    int smooth = Shader::PropertyToID("_Smoothness");
    // Set by id here and read by name below, the other way round for the colour: both routes must
    // reach the same entry.
    m.SetFloat(smooth, 0.25f);
    m.SetColor("_BaseColor", Color{0.1f, 0.2f, 0.3f, 0.4f});
    m.SetVector("_Tiling", Vector4{2, 3, 0, 0});
    m.SetTexture("_MainTex", "checker");

    CHECK(m.GetFloat("_Smoothness") == 0.25f);
    CHECK(m.GetColor(Shader::PropertyToID("_BaseColor")) == Color{0.1f, 0.2f, 0.3f, 0.4f});
    CHECK(m.GetVector("_Tiling") == Vector4{2, 3, 0, 0});
    CHECK(m.GetTextureName("_MainTex") == "checker");
    CHECK(m.HasProperty(smooth));
    CHECK_FALSE(m.HasProperty("_Missing"));
    // Reading a missing property gives zero, a clear colour or an empty name, and adds no entry:
    // the count at the end is still the four that were set.
    CHECK(m.GetFloat("_Missing") == 0.0f);
    CHECK(m.GetColor("_Missing") == Color::Clear());
    CHECK(m.GetTextureName("_Missing").empty());

    // Setting a property again replaces it instead of adding a second one.
    m.SetFloat(smooth, 0.75f);
    CHECK(m.GetFloat(smooth) == 0.75f);
    CHECK(m.properties().size() == 4);
}

TEST_CASE("every change bumps the material version, a copy has its own id and values") {
    Material m("Lit");
    auto v0 = m.version();
    m.SetColor(Color::Blue());
    auto v1 = m.version();
    m.EnableKeyword("_EMISSION");
    auto v2 = m.version();
    m.EnableKeyword("_EMISSION"); // already on: nothing changes
    // Versions are only compared for growth, so a change may raise the number by more than one. A
    // call that changes nothing must leave it alone.
    CHECK(v1 > v0);
    CHECK(v2 > v1);
    CHECK(m.version() == v2);

    Material copy(m);
    CHECK(copy.id() != m.id());
    CHECK(copy.color() == Color::Blue());
    CHECK(copy.IsKeywordEnabled("_EMISSION"));
    // Editing the copy must not reach back into the source, neither its values nor its keyword
    // list.
    copy.SetColor(Color::Green());
    copy.DisableKeyword("_EMISSION");
    CHECK(m.color() == Color::Blue());
    CHECK(m.IsKeywordEnabled("_EMISSION"));
}

TEST_CASE("material keywords switch on and off without duplicates") {
    Material m("Unlit");
    // Keywords draw their ids from the same function as properties.
    int bloom = Shader::PropertyToID("USE_BLOOM");
    CHECK_FALSE(m.IsKeywordEnabled(bloom));
    m.EnableKeyword(bloom);
    m.EnableKeyword("USE_BLOOM");
    m.EnableKeyword("USE_GRAIN");
    CHECK(m.IsKeywordEnabled("USE_BLOOM"));
    // Two, not three: enabling USE_BLOOM by id and then by name is one keyword.
    CHECK(m.keywords().size() == 2);
    m.DisableKeyword("USE_BLOOM");
    m.DisableKeyword("USE_VIGNETTE"); // never enabled: harmless
    CHECK_FALSE(m.IsKeywordEnabled(bloom));
    CHECK(m.IsKeywordEnabled("USE_GRAIN"));
    CHECK(m.keywords().size() == 1);
}

TEST_CASE("the render queue follows the shader unless set") {
    struct Case {
        const char* shader;
        int queue;
    };
    for (Case c : {Case{"Lit", RenderQueue::Geometry}, Case{"Unlit", RenderQueue::Geometry},
                   Case{"Particles", RenderQueue::Transparent}, Case{"Text", RenderQueue::Transparent},
                   Case{"UI/Default", RenderQueue::Transparent}}) {
        CAPTURE(c.shader);
        Material m(c.shader);
        CHECK(m.renderQueue() == c.queue);
        // Transparency isn't stored separately; it follows from a queue beyond GeometryLast.
        CHECK(m.IsTransparent() == (c.queue > RenderQueue::GeometryLast));
    }
    Material m("Lit");
    m.SetRenderQueue(RenderQueue::Transparent + 10);
    CHECK(m.IsTransparent());
    // Changing the shader drops the queue set by hand, so the material goes back to the default of
    // the new shader. A custom queue has to be set after the shader.
    m.SetShader("Unlit");
    CHECK(m.renderQueue() == RenderQueue::Geometry);
}

TEST_CASE("shader globals and global keywords read back, and reset") {
    // Globals are static, so whatever an earlier test set has to go before the first check.
    Shader::ResetGlobals();
    int offset = Shader::PropertyToID("_BlurOffset");
    CHECK_FALSE(Shader::HasGlobal(offset));
    Shader::SetGlobalFloat(offset, 2.5f);
    Shader::SetGlobalColor("_GrainColor", Color::Red());
    Shader::EnableKeyword("USE_OUTLINE");
    CHECK(Shader::GetGlobalFloat(offset) == 2.5f);
    CHECK(Shader::GetGlobalColor(Shader::PropertyToID("_GrainColor")) == Color::Red());
    CHECK(Shader::IsKeywordEnabled("USE_OUTLINE"));
    Shader::DisableKeyword("USE_OUTLINE");
    CHECK_FALSE(Shader::IsKeywordEnabled("USE_OUTLINE"));
    // Leaves no globals behind for later tests; an unset float then reads as 0.
    Shader::ResetGlobals();
    CHECK_FALSE(Shader::HasGlobal(offset));
    CHECK(Shader::GetGlobalFloat(offset) == 0.0f);
}
