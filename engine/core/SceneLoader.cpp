/*
 * Keeps scene builders by index and at most one requested load. Request only notes the index; the
 * runtime later fetches it with TakePending and hands it to Build. A later valid request replaces
 * an earlier one.
 */
#include "engine/core/SceneLoader.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void SceneLoader::Register(int buildIndex, std::string name, std::function<void()> builder) {
    // An index registered twice keeps the later scene.
    scenes[buildIndex] = Scene{std::move(name), std::move(builder)};
}

void SceneLoader::Request(int buildIndex) {
    if (!scenes.count(buildIndex)) {
        Log::Error("SceneManager", "no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingIndex = buildIndex;
}

int SceneLoader::TakePending() {
    int index = pendingIndex;
    pendingIndex = -1;
    return index;
}

void SceneLoader::Build(int buildIndex) {
    activeSceneName = scenes.at(buildIndex).name;
    // Opened outside the try, so a failure is logged before the scope closes.
    Runtime::ConstructionScope scope;
    try {
        scenes.at(buildIndex).builder();
    } catch (const std::exception& e) {
        Log::Error("SceneManager", "building scene " + activeSceneName + " failed: " + e.what());
    }
}

void SceneLoader::Clear() {
    scenes.clear();
    pendingIndex = -1;
    activeSceneName.clear();
}

} // namespace engine
