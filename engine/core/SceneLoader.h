#pragma once
// The scenes registered by build index and the one to load next. A load asked for during a frame
// waits for the start of the next one; the runtime clears the old scene, then builds the new.
#include <functional>
#include <map>
#include <string>

namespace engine {

class SceneLoader {
public:
    void Register(int buildIndex, std::string name, std::function<void()> builder);
    // Logs and ignores an index without a scene.
    void Request(int buildIndex);

    // The pending scene's index, no longer pending; -1 when none is.
    int TakePending();
    // Makes the scene active and runs its builder inside a construction scope; a failure is logged.
    void Build(int buildIndex);
    // Forgets every scene and what was pending (for a reset).
    void Clear();
    void CancelPending() { pendingIndex = -1; }

private:
    struct Scene {
        std::string name;
        std::function<void()> builder;
    };

    std::map<int, Scene> scenes;
    int pendingIndex = -1;
    std::string activeSceneName;
};

} // namespace engine
