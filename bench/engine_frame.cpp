// A whole engine frame of a large static scene: 3,000 objects with 6,000 components besides their
// transforms (2,000 box colliders, 1,000 mesh renderers, 1,000 behaviours with an Update, 2,000
// idle behaviours), a camera, nothing moving. Also counts heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/EngineSystems.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

// The counter gives each Update call a visible effect.
class Ticker : public Behaviour {
public:
    long long ticks = 0;
    void Update() override { ++ticks; }
};

class Idle : public Behaviour {};

void BuildScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    cameraObject->transform()->SetPosition({0, 8, -10});
    cameraObject->transform()->LookAt(Vector3{0, 0, 20});

    // One material and one mesh handle serve all the renderers, so the boxes differ only in
    // position.
    auto material = std::make_shared<Material>("Lit");
    MeshHandle box = Mesh::Box();
    // The index picks the components: below 1000 a collider and a renderer, 1000 to 1999 a
    // collider, a Ticker and an Idle, from 2000 two Idles.
    for (int i = 0; i < 3000; ++i) {
        GameObject* object = GameObject::Create("Object");
        // Five columns from x -4 to 4 and 600 rows one unit apart: object 7 has column 2 and row
        // 1, so it stands at x 0, z 1.
        object->transform()->SetPosition(
            {static_cast<float>(i % 5) * 2.0f - 4.0f, 0, static_cast<float>(i / 5)});
        if (i < 2000) object->AddComponent<BoxCollider>();
        if (i < 1000) object->AddComponent<MeshRenderer>(box, material);
        if (i >= 1000 && i < 2000) object->AddComponent<Ticker>();
        if (i >= 1000) object->AddComponent<Idle>();
        if (i >= 2000) object->AddComponent<Idle>();
    }
}

void EngineFrame(benchmark::State& state) {
    Runtime::Reset();
    // Declared before the scene loads and destroyed when the function returns, so it outlives the
    // closing Reset.
    EngineSystems systems;
    Runtime::RegisterScene(0, "Bench", BuildScene);
    Runtime::LoadScene(0);
    for (int i = 0; i < 120; ++i)
        Runtime::Frame(1.0 / 60.0); // starts, caches, pools
    // Read after the 120 warm-up frames, so what they allocate stays out of the average over the
    // timed frames.
    long long before = bench::allocationCount.load();
    for (auto _ : state)
        Runtime::Frame(1.0 / 60.0);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(Runtime::ObjectCount());
    Runtime::Reset();
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
