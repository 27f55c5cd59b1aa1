/*
 * Drives the runtime frame by frame and checks which hooks behaviours hear, in what order, and
 * what remains afterwards. Probes append their hooks to one shared journal, and Take hands over
 * the lines and empties it, so a check sees just what happened since the previous Take or clear.
 * Tests may add their own marker lines to show whether a hook ran inside a call or later. Scene
 * loads, unloads and Destroy are requested first and carried out by a following frame, whereas
 * DestroyImmediate acts within the call.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "engine/core/Runtime.h"

using namespace engine;
using testing::Journal;

namespace {

// Writes each hook it hears as "<label>.<Hook>".
class Probe : public Behaviour {
public:
    explicit Probe(std::string label) : label(std::move(label)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    // The journal line comes before the callback, so whatever the callback logs, makes or throws
    // follows "<label>.Update".
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* hook) { Journal().push_back(label + "." + hook); }

    std::string label;
    // Optional and empty by default; tests set it after AddComponent has returned the probe.
    std::function<void(Probe&)> onUpdate;
};

// Copies the lines before clearing, so the caller keeps them while the journal starts again from
// empty. Called without using the result, it just discards setup noise.
std::vector<std::string> Take() {
    std::vector<std::string> lines = Journal();
    Journal().clear();
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The builder captures the label by value, because it must not refer to this parameter once the
// function has returned.
Prefab<Probe> ProbePrefab(std::string label) {
    return Prefab<Probe>(label, [label] { return GameObject::Create(label)->AddComponent<Probe>(label); });
}

} // namespace

TEST_CASE_FIXTURE(
    testing::EngineFixture,
    "a scene load builds every object before any Awake, then starts each before its first Update") {
    Journal().clear();
    Runtime::RegisterScene(0, "Game", [] {
        GameObject::Create("a")->AddComponent<Probe>("a");
        // This marker would follow "a.Awake" if AddComponent woke the probe during the build; the
        // expected list has it before.
        Journal().push_back("built a");
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Probe>("b");
        GameObject* c = GameObject::Create("c", b->transform());
        c->AddComponent<Probe>("c");
        // The probe is already attached when its object is hidden, but the build is still running,
        // so "c" hears no hook at all and is absent from the list below.
        c->SetActive(false);
        Journal().push_back("built all");
    });
    Runtime::LoadScene(0);
    CHECK(Take().empty()); // nothing happens before the next frame
    Runtime::Frame(1.0 / 60);
    // Awake and OnEnable run as a pair per object, while Start goes through all the objects before
    // the first Update does.
    CHECK(Take() == std::vector<std::string>{"built a", "built all", "a.Awake", "a.OnEnable", "b.Awake",
                                             "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update"});
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "a reload destroys the old scene first and keeps class-wide state") {
    // Being static, the counter is reachable from the builder without a capture and survives the
    // reload. It is zeroed separately because a static initialiser runs just once per process.
    static int builds = 0;
    builds = 0;
    Runtime::RegisterScene(0, "Game", [] {
        ++builds;
        // The build number goes into the label, so "a1" lines belong to the first load and "a2"
        // lines to the second.
        GameObject::Create("a")->AddComponent<Probe>("a" + std::to_string(builds));
    });
    Runtime::LoadScene(0);
    Frames(1);
    Take();
    Runtime::LoadScene(0);
    Frames(1);
    // Both teardown lines of a1 precede a2.Awake, so the two generations are not awake together.
    CHECK(Take() == std::vector<std::string>{"a1.OnDisable", "a1.OnDestroy", "a2.Awake", "a2.OnEnable",
                                             "a2.Start", "a2.Update"});
    CHECK(Runtime::ObjectCount() == 1);
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "Instantiate during Update runs Awake and OnEnable inside the call and Start next frame") {
    Journal().clear();
    Probe* spawner = GameObject::Create("spawner")->AddComponent<Probe>("s");
    Probe* made = nullptr;
    spawner->onUpdate = [&](Probe& self) {
        // Without this guard the spawner would make another probe on its second Update, and the
        // second list would contain more than one "m".
        if (made) return;
        Journal().push_back("before");
        made = Instantiate(ProbePrefab("m"));
        Journal().push_back("after");
    };
    Frames(1);
    // "m" wakes between the two markers, so Instantiate returns an object that is already awake.
    // It gets neither Start nor Update in the frame that made it.
    CHECK(Take() == std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "before",
                                             "m.Awake", "m.OnEnable", "after"});
    Frames(1);
    // m.Start comes ahead of s.Update because pending Starts run before the frame's Updates, even
    // for an object made later than the spawner.
    CHECK(Take() == std::vector<std::string>{"m.Start", "s.Update", "m.Update"});
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "Destroy takes effect at the end of the frame and empties every Ref") {
    Journal().clear();
    GameObject* parent = GameObject::Create("p");
    Probe* p = parent->AddComponent<Probe>("p");
    Probe* child = GameObject::Create("c", parent->transform())->AddComponent<Probe>("c");
    // The child has its own handle because just the parent is passed to Destroy; the handle must
    // empty all the same when the tree goes.
    Ref<Probe> parentRef = p, childRef = child;
    Ref<GameObject> objectRef = parent;
    Frames(1);
    Take();
    p->onUpdate = [&](Probe& self) {
        Destroy(self.gameObject());
        // Testing the handle right after Destroy, within the same Update, shows that the request
        // is deferred: the parent is still alive here.
        Journal().push_back(parentRef ? "still there" : "gone");
    };
    Frames(1);
    auto lines = Take();
    CHECK(Has(lines, "still there"));
    // The whole tree hears OnDisable before any OnDestroy.
    auto at = [&](const char* s) { return std::find(lines.begin(), lines.end(), s) - lines.begin(); };
    // The helper returns a line's index, or lines.size() when the line is missing, so an OnDisable
    // that was not heard fails these comparisons too.
    CHECK(at("p.OnDisable") < at("p.OnDestroy"));
    CHECK(at("c.OnDisable") < at("p.OnDestroy"));
    CHECK_FALSE(parentRef);
    CHECK_FALSE(childRef);
    CHECK_FALSE(objectRef);
    // Zero rather than one: the child object went together with its parent.
    CHECK(Runtime::ObjectCount() == 0);
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "DestroyImmediate acts at once, destroying a component leaves its object") {
    Journal().clear();
    GameObject* object = GameObject::Create("o");
    Probe* probe = object->AddComponent<Probe>("o");
    Ref<Probe> ref = probe;
    // Drops the Awake and OnEnable lines that adding the probe produced, leaving just the teardown
    // for the check below. No frame runs in this test.
    Take();
    DestroyImmediate(probe);
    CHECK(Take() == std::vector<std::string>{"o.OnDisable", "o.OnDestroy"});
    CHECK_FALSE(ref);
    CHECK(object->GetComponent<Probe>() == nullptr);
    CHECK(Runtime::ObjectCount() == 1);
}

TEST_CASE_FIXTURE(testing::EngineFixture, "a Transform alone is never destroyed, and the log says why") {
    GameObject* object = GameObject::Create("o");
    // The capture is set up ahead of both subcases. Since doctest reruns the case from the top for
    // each SUBCASE, the deferred and the immediate path each start with a fresh object and share
    // the checks at the end.
    LogCapture log;
    SUBCASE("at the end of the frame") {
        Destroy(object->transform());
        Frames(1);
    }
    SUBCASE("at once") {
        DestroyImmediate(object->transform());
    }
    CHECK(log.Contains(LogLevel::Error, "[Destruction] a Transform cannot be destroyed on its own"));
    // The refusal must leave the transform attached and its object alive, not merely write the
    // message.
    CHECK(object->transform()->gameObject() == object);
    CHECK(Runtime::ObjectCount() == 1);
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "pause and focus reach every active and enabled behaviour with their value") {
    struct Listener : Behaviour {
        std::vector<std::string> heard;
        // The two flags point opposite ways: leaving the application is true for pause but false
        // for focus. That is why the calls below send true, false, true, false.
        void OnApplicationPause(bool paused) override { heard.push_back(paused ? "paused" : "resumed"); }
        void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focused" : "blurred"); }
    };
    auto* listening = GameObject::Create("on")->AddComponent<Listener>();
    auto* disabled = GameObject::Create("off")->AddComponent<Listener>();
    // The two silent listeners cover separate reasons: this component is disabled on an active
    // object, while the other stays enabled on an object that is inactive.
    disabled->SetEnabled(false);
    GameObject* hidden = GameObject::Create("hidden");
    auto* inactive = hidden->AddComponent<Listener>();
    hidden->SetActive(false);
    Runtime::SendApplicationPause(true);
    Runtime::SendApplicationFocus(false);
    Runtime::SendApplicationFocus(true);
    Runtime::SendApplicationPause(false);
    CHECK(listening->heard == std::vector<std::string>{"paused", "blurred", "focused", "resumed"});
    CHECK(disabled->heard.empty());
    CHECK(inactive->heard.empty());
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "inactive objects and disabled components get no updates, activation wakes them") {
    Journal().clear();
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The parent is already hidden when the child is made, so this probe cannot wake yet and adds
    // nothing to the first list.
    GameObject::Create("c", parent->transform())->AddComponent<Probe>("c");
    Probe* off = GameObject::Create("d")->AddComponent<Probe>("d");
    off->SetEnabled(false);
    Frames(2);
    // Awake runs for an active object even when the component is disabled; nothing else does.
    CHECK(Take() == std::vector<std::string>{"d.Awake", "d.OnEnable", "d.OnDisable"});
    // The parent is shown before "d" is enabled, which is why the "c" lines lead the next list.
    parent->SetActive(true);
    off->SetEnabled(true);
    Frames(1);
    // There is no second d.Awake, as that hook already ran while the component was added. Its
    // Start was still outstanding, because "d" had been disabled before its first frame.
    CHECK(Take() == std::vector<std::string>{"c.Awake", "c.OnEnable", "d.OnEnable", "c.Start", "d.Start",
                                             "c.Update", "d.Update"});
    CHECK(parent->transform()->GetChild(0)->gameObject()->activeInHierarchy());
}

TEST_CASE_FIXTURE(testing::EngineFixture, "a throwing hook is logged with its class and the frame goes on") {
    Journal().clear();
    Probe* bad = GameObject::Create("bad")->AddComponent<Probe>("bad");
    GameObject::Create("good")->AddComponent<Probe>("good");
    // The exception leaves through Probe::Update, so it reaches the runtime as a failure of the
    // hook itself.
    bad->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    LogCapture log;
    Frames(2);
    CHECK(log.Contains(LogLevel::Error, "[Probe] Update failed: boom"));
    // "good" was made after "bad", so two Updates in two frames show that the throw stops neither
    // the rest of its own frame nor the next one.
    CHECK(std::count(Journal().begin(), Journal().end(), "good.Update") == 2);
}

TEST_CASE_FIXTURE(testing::EngineFixture, "transforms: world pose through a parent, LookAt and reparenting") {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1}); // one unit along the parent's forward, which is +x
    // The quarter turn about y maps local (0, 0, 1) to (1, 0, 0); adding the parent's (1, 2, 3)
    // gives (2, 2, 3).
    CHECK(Approximately(child->transform()->position(), Vector3{2, 2, 3}));
    CHECK(Approximately(child->transform()->forward(), Vector3{1, 0, 0}));

    // With true as the second argument the world pose is kept. A root has no parent to be relative
    // to, so the local position changes from (0, 0, 1) to the world value (2, 2, 3).
    child->transform()->SetParent(nullptr, true);
    CHECK(Approximately(child->transform()->position(), Vector3{2, 2, 3}));
    CHECK(Approximately(child->transform()->localPosition(), Vector3{2, 2, 3}));

    GameObject* looker = GameObject::Create("l");
    looker->transform()->LookAt(Vector3{0, 0, -5});
    // The target is five units away, but forward is a direction of length one.
    CHECK(Approximately(looker->transform()->forward(), Vector3{0, 0, -1}));
    // A transform cannot become its own parent; the call returns false.
    CHECK_FALSE(parent->transform()->SetParent(parent->transform()));
}

TEST_CASE_FIXTURE(testing::EngineFixture, "a world-pose change bumps the stamp of every descendant") {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* c = GameObject::Create("c", b->transform());
    (void)c->transform()->position();
    // The stamp is taken after the world position has been read once, so the move below has to
    // reach a pose that was already asked for.
    auto before = c->transform()->ChangeStamp();
    // Just the top object moves. "c" sits two levels below it, so the change has to pass through
    // "b".
    a->transform()->SetLocalPosition({0, 1, 0});
    CHECK(c->transform()->ChangeStamp() != before);
    CHECK(c->transform()->position().y == doctest::Approx(1));
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "parts made hidden in a construction scope wake when shown, in it or after") {
    Journal().clear();
    GameObject* shownAfter = nullptr;
    {
        // Holds back hooks for what is built inside the block. They run when the scope object is
        // destroyed at the closing brace, for whatever is active by then.
        Runtime::ConstructionScope scope;
        GameObject* root = GameObject::Create("root");
        root->AddComponent<Probe>("root");
        GameObject* shownInside = GameObject::Create("in", root->transform());
        shownInside->SetActive(false);
        shownInside->AddComponent<Probe>("in");
        shownAfter = GameObject::Create("after", root->transform());
        shownAfter->SetActive(false);
        shownAfter->AddComponent<Probe>("after");
        // The reverse of "in": the probe is added while its object is visible and hidden before
        // the scope ends, so it hears nothing.
        GameObject* hiddenAgain = GameObject::Create("again", root->transform());
        hiddenAgain->AddComponent<Probe>("again");
        hiddenAgain->SetActive(false);
        // Showing the object inside the scope wakes nothing yet, as the empty journal on the next
        // line confirms; its hooks wait for the scope to end.
        shownInside->SetActive(true);
        CHECK(Take().empty());
    }
    CHECK(Take() == std::vector<std::string>{"root.Awake", "root.OnEnable", "in.Awake", "in.OnEnable"});
    // Outside a scope, activation runs Awake and OnEnable within the call, so no frame is needed
    // before the check.
    shownAfter->SetActive(true);
    CHECK(Take() == std::vector<std::string>{"after.Awake", "after.OnEnable"});
}

namespace {
// A probe whose OnDisable and OnDestroy run code given by the test.
class Hooked : public Probe {
public:
    using Probe::Probe;
    // Either callback may stay empty. They run after the base class has logged, so the probe's own
    // line precedes anything the callback causes.
    std::function<void()> onDisable, onDestroy;
    void OnDisable() override {
        Probe::OnDisable();
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        Probe::OnDestroy();
        if (onDestroy) onDestroy();
    }
};
} // namespace

TEST_CASE_FIXTURE(
    testing::EngineFixture,
    "an unload disables the whole scene before destroying any of it and takes what hooks make") {
    Runtime::RegisterScene(0, "Empty", [] {});
    SUBCASE("an OnDestroy that makes an object") {
        Journal().clear();
        auto* a = GameObject::Create("a")->AddComponent<Hooked>("a");
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Probe>("b");
        GameObject::Create("c", b->transform())->AddComponent<Probe>("c");
        // Makes a new root in the middle of the unload, after the scene's existing objects have
        // been disabled.
        a->onDestroy = [] { GameObject::Create("late")->AddComponent<Probe>("late"); };
        Frames(1);
        Take();
        Runtime::LoadScene(0);
        Frames(1);
        // "late" wakes at once inside a.OnDestroy, missed the round of OnDisable calls, and is
        // then swept in a round of its own, so it does not survive into the new scene.
        CHECK(Take() == std::vector<std::string>{"a.OnDisable", "b.OnDisable", "c.OnDisable", "a.OnDestroy",
                                                 "late.Awake", "late.OnEnable", "b.OnDestroy", "c.OnDestroy",
                                                 "late.OnDisable", "late.OnDestroy"});
    }
    SUBCASE("an OnDisable that destroys another tree at once") {
        auto* a = GameObject::Create("a")->AddComponent<Hooked>("a");
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Probe>("b");
        GameObject::Create("c", b->transform())->AddComponent<Probe>("c");
        Ref<GameObject> bRef = b;
        // Removes b and its child while the unload is still going through its OnDisable calls, so
        // the unload must cope with objects that vanish before their turn. The handle is captured
        // by value.
        a->onDisable = [bRef] { Runtime::DestroyImmediate(bRef.get()); };
        Frames(1);
        Journal().clear();
        Runtime::LoadScene(0);
        Frames(1);
        auto lines = Take();
        CHECK(Has(lines, "c.OnDestroy"));
        CHECK(Has(lines, "a.OnDestroy"));
        CHECK_FALSE(bRef);
    }
    // Holds after either subcase: the new scene is empty, so one leftover object would show up in
    // the count.
    CHECK(Runtime::ObjectCount() == 0);
    // Nothing of the old scene is called any more.
    Frames(2);
    CHECK(Take().empty());
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "an object an OnDestroy makes under its dying object is detached and keeps its place") {
    Runtime::RegisterScene(0, "Empty", [] {});
    GameObject* dying = GameObject::Create("dying");
    dying->transform()->SetPosition({5, 0, 0});
    GameObject* kept = GameObject::Create("kept", dying->transform());
    auto* hook = kept->AddComponent<Hooked>("kept");
    Ref<GameObject> orphan;
    // The transform pointer is copied into the callback, while the handle is captured by reference
    // so that the test can inspect the new object afterwards.
    hook->onDestroy = [&orphan, at = kept->transform()] {
        GameObject* made = GameObject::Create("orphan", at);
        made->transform()->SetLocalPosition({1, 0, 0});
        orphan = made;
    };
    Frames(1);

    SUBCASE("destroyed at the end of the frame") {
        Destroy(dying);
        Frames(1);
    }
    SUBCASE("destroyed at once") {
        DestroyImmediate(dying);
    }
    // REQUIRE ends the test here if the handle is empty, since the lines below dereference it.
    REQUIRE(orphan);
    CHECK(orphan->transform()->parent() == nullptr);
    // "kept" sits at its parent's position, (5, 0, 0), and the new object one unit further along
    // x. Detaching keeps that world position, (6, 0, 0), instead of falling back to the local (1,
    // 0, 0).
    CHECK(orphan->transform()->position() == Vector3{6, 0, 0});
    std::vector<GameObject*> roots;
    Runtime::GetRootObjects(roots);
    CHECK(roots == std::vector<GameObject*>{orphan.get()});

    // The unload that follows sweeps the orphan too, and its OnDestroy finds no freed parent.
    auto* last = orphan->AddComponent<Hooked>("orphan");
    last->onDestroy = [&orphan] { CHECK(orphan->transform()->position() == Vector3{6, 0, 0}); };
    Runtime::LoadScene(0);
    Frames(1);
    CHECK(Runtime::ObjectCount() == 0);
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "an object an OnDestroy makes under a dying object during an unload never sees it freed") {
    Runtime::RegisterScene(0, "Empty", [] {});
    GameObject* dying = GameObject::Create("dying");
    dying->transform()->SetPosition({2, 0, 0});
    auto* hook = dying->AddComponent<Hooked>("dying");
    // Starts at zero, so the final comparison with (2, 0, 0) also fails if the inner OnDestroy
    // never runs.
    Vector3 seen{};
    hook->onDestroy = [&seen, at = dying->transform()] {
        auto* late = GameObject::Create("late", at)->AddComponent<Hooked>("late");
        // The pointer is captured by value because the local variable is gone when this inner hook
        // runs, later in the same unload.
        late->onDestroy = [&seen, late] {
            seen = late->transform()->position();
            CHECK(late->transform()->parent() == nullptr);
        };
    };
    Frames(1);
    Runtime::LoadScene(0);
    Frames(1);
    CHECK(seen == Vector3{2, 0, 0});
    CHECK(Runtime::ObjectCount() == 0);
}
