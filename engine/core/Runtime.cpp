/*
 * Holds the jobs of the running world in one instance, made on first use, and fixes the order in
 * which they work. Frame loads a requested scene, then runs starts, fixed steps, input, updates,
 * routines, late updates and rendering, and only then destroys what was queued. The other public
 * functions mainly pass their call on to the job that owns the state. LoadScene and Destroy leave
 * a request that Frame carries out later, while DestroyImmediate acts within the call.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Destruction.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameSystemList.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The runtime's jobs, each owning its state; the later ones work on the earlier ones.
struct RuntimeJobs {
    SceneObjects objects;
    Lifecycle lifecycle{objects};
    RoutineScheduler routines;
    // Members are constructed in declaration order, so the three jobs passed in here must stay
    // above this one.
    Destruction destruction{objects, lifecycle, routines};
    SceneLoader scenes;
    FrameClock clock;
    FrameSystemList systems;
};

RuntimeJobs& Jobs() {
    // Never destroyed: tearing the scene down during exit would run game hooks after other
    // statics are gone. The process exit reclaims it.
    static RuntimeJobs* jobs = new RuntimeJobs();
    return *jobs;
}

// Shared by a scene change and Reset. The systems are told last, after the tear-down and the
// dropping of pending work.
void UnloadScene(RuntimeJobs& jobs) {
    jobs.destruction.TearDownScene();
    jobs.lifecycle.DropPending();
    jobs.routines.Compact();
    jobs.systems.Run(&FrameSystem::SceneUnloaded);
}

void LoadPendingScene(RuntimeJobs& jobs) {
    // Taking the index clears the request before anything else runs, so a LoadScene call made
    // during the tear-down or by the new builder waits for the next frame.
    const int index = jobs.scenes.TakePending();
    if (index < 0) return;
    UnloadScene(jobs);
    jobs.scenes.Build(index);
}

void RunFixedSteps(RuntimeJobs& jobs) {
    // The number of due steps is taken once, so nothing done inside a step can lengthen this loop.
    for (int due = jobs.clock.TakeDueSteps(); due > 0; --due) {
        jobs.clock.EnterStep();
        jobs.lifecycle.RunFixedUpdates();
        jobs.systems.Run(&FrameSystem::FixedStep);
    }
    // Runs even when no step was due.
    jobs.clock.LeaveSteps();
}

} // namespace

void Runtime::Frame(double unscaledDeltaSeconds) {
    RuntimeJobs& jobs = Jobs();
    jobs.clock.BeginFrame(unscaledDeltaSeconds);
    // Comes before the starts, so components of a scene built here can start and update in this
    // same frame.
    LoadPendingScene(jobs);
    jobs.lifecycle.RunPendingStarts();
    RunFixedSteps(jobs);
    jobs.systems.Run(&FrameSystem::Input);
    // Components made during the fixed steps still start before their first Update.
    jobs.lifecycle.RunPendingStarts();
    jobs.lifecycle.RunUpdates();
    jobs.routines.ResumeDue();
    jobs.systems.Run(&FrameSystem::AfterRoutines);
    jobs.lifecycle.RunLateUpdates();
    jobs.systems.Run(&FrameSystem::AfterLateUpdate);
    jobs.systems.Run(&FrameSystem::Render);
    // Runs after rendering, so an object queued for destruction during Update is still held
    // through the late updates and Render.
    jobs.destruction.RunQueue();
    jobs.lifecycle.Compact();
    // Closes the places the queue emptied, now that this frame's updates and rendering are over.
    jobs.objects.Compact();
    jobs.systems.Run(&FrameSystem::EndFrame);
}

void Runtime::AddSystem(FrameSystem* system) {
    Jobs().systems.Add(system);
}
void Runtime::RemoveSystem(FrameSystem* system) {
    Jobs().systems.Remove(system);
}
bool Runtime::HasSystem(const FrameSystem* system) {
    return Jobs().systems.Has(system);
}

void Runtime::RegisterScene(int buildIndex, std::string name, std::function<void()> builder) {
    Jobs().scenes.Register(buildIndex, std::move(name), std::move(builder));
}
void Runtime::LoadScene(int buildIndex) {
    Jobs().scenes.Request(buildIndex);
}

void Runtime::Destroy(Object* object) {
    Jobs().destruction.Queue(object);
}
void Runtime::DestroyImmediate(Object* object) {
    if (object) Jobs().destruction.Now(object);
}

GameObject* Runtime::Find(std::string_view name) {
    return Jobs().objects.FindActive(name);
}
void Runtime::GetRootObjects(std::vector<GameObject*>& out) {
    Jobs().objects.CollectRoots(out);
}
std::size_t Runtime::ObjectCount() {
    return Jobs().objects.Count();
}

void Runtime::SendApplicationPause(bool paused) {
    Jobs().lifecycle.SendApplicationPause(paused);
}
void Runtime::SendApplicationFocus(bool focused) {
    Jobs().lifecycle.SendApplicationFocus(focused);
}

void Runtime::Reset() {
    RuntimeJobs& jobs = Jobs();
    jobs.scenes.CancelPending();
    UnloadScene(jobs);
    jobs.routines.FinishAll();
    jobs.lifecycle.Reset();
    // Also drops a load that was requested during the unload above.
    jobs.scenes.Clear();
    jobs.clock.Reset();
    Time::Reset();
    jobs.systems.Run(&FrameSystem::Reset);
}

Runtime::ConstructionScope::ConstructionScope() {
    Jobs().lifecycle.OpenConstruction();
}
Runtime::ConstructionScope::~ConstructionScope() {
    Jobs().lifecycle.CloseConstruction();
}

void Runtime::Adopt(std::unique_ptr<GameObject> object) {
    Jobs().objects.Adopt(std::move(object));
}
void Runtime::OnBehaviourAttached(Behaviour* behaviour, std::uint32_t hooks) {
    Jobs().lifecycle.Attach(behaviour, hooks);
}
void Runtime::RefreshBehaviour(Behaviour* behaviour) {
    Jobs().lifecycle.Refresh(behaviour);
}

void Runtime::StopRoutinesOf(Behaviour* behaviour) {
    Jobs().routines.StopAll(behaviour);
}
RoutineId Runtime::StartRoutineFor(Behaviour* owner, Routine routine) {
    return Jobs().routines.Start(owner, std::move(routine));
}

namespace detail {
// Gives the search templates in the header the live objects without exposing the jobs to them.
void CollectObjects(std::vector<GameObject*>& out) {
    Jobs().objects.CollectLive(out);
}
} // namespace detail

} // namespace engine
