// The game scene's feedback and input services, on a flat level of its own.
#include <doctest/doctest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/EngineSystems.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/DataAssets.h"
#include "engine/resources/Resources.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/assets/SoundLibrary.h"
#include "src/core/events/EscapeClicked.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/VibrationRequested.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/LevelLoader.h"
#include "src/level/LevelSet.h"
#include "src/scene/GameScenes.h"

using namespace engine;
using Stage = GameManager::GameStage;

namespace {

// Runs the real game scene on shipped assets, with one short level in place of the shipped ones.
// The listeners record haptic requests and back-key events from before the scene loads, so nothing
// raised while it builds is missed.
struct SceneFixture : testing::EngineFixture {
    std::unique_ptr<EngineSystems> systems;
    HeadlessPlatform platform;
    NullAudioBackend* device = nullptr;
    std::vector<VibrationType> requested;
    int escapes = 0;

    SceneFixture() {
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        SoundLibrary::SetFolder(STILT_SOUNDS_DIR);
        DataAssets::Clear();
        AssetDatabase::Clear();
        std::string error;
        REQUIRE_MESSAGE(DesignLoader::Load(error), error);
        // The store is replaced before the two reloads, so that state and settings are read again
        // without values an earlier test saved.
        PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        platform.Initialize({});
        auto backend = std::make_unique<NullAudioBackend>();
        device = backend.get();
        AudioSystem::Instance().SetBackend(std::move(backend));
        systems = std::make_unique<EngineSystems>(false);
        stilt::RegisterGameScenes();
        VibrationRequested::AddListener<&SceneFixture::OnVibration>(this);
        EscapeClicked::AddListener<&SceneFixture::OnEscape>(this);

        LevelSet set;
        // The shipped set is loaded first and just its levels are swapped, so whatever else the
        // set holds stays as shipped. The one level left is two default modules long.
        REQUIRE_MESSAGE(LevelLoader::LoadShipped(set, error), error);
        LevelDefinition flat;
        flat.modules = {LevelModuleDefinition{}, LevelModuleDefinition{}};
        set.levels = {flat};
        LevelSet::SetCurrent(set);
        Runtime::LoadScene(SceneIndex::Game);
        Frames(2);
    }
    ~SceneFixture() {
        // Teardown runs from users to what they use: listeners, systems, scene objects, platform,
        // and the asset caches last, so that objects still alive during the reset have their
        // assets.
        VibrationRequested::RemoveListener<&SceneFixture::OnVibration>(this);
        EscapeClicked::RemoveListener<&SceneFixture::OnEscape>(this);
        systems.reset();
        Runtime::Reset();
        platform.Shutdown();
        AssetDatabase::Clear();
        DataAssets::Clear();
        SoundLibrary::Clear();
        LevelSet::SetCurrent({});
    }
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    void OnVibration(const VibrationRequested& e) { requested.push_back(e.VibrationType); }
    void OnEscape(const EscapeClicked&) { ++escapes; }
};

} // namespace

TEST_CASE_FIXTURE(SceneFixture,
                  "reaching the finish line plays its sound and haptic, the back key raises EscapeClicked") {
    // CHECK and not REQUIRE, so one run names each object that is missing.
    for (const char* name :
         {"FeedbackEventManager", "VibrationsManager", "SFX", "TouchInputManager", "EscapeManager"})
        CHECK_MESSAGE(Runtime::Find(name), name);
    REQUIRE(FeedbackEventManager::instance);
    CHECK(FeedbackEventManager::instance->feedbackPlacementData);
    AudioSource* source = Runtime::Find("FeedbackEventManager")->GetComponent<AudioSource>();
    REQUIRE(source);

    LevelStartRequested::Raise(0);
    // A limit of 60 seconds of game time: a run that never gets to the finish leaves the loop and
    // fails at the stage check instead of hanging.
    double end = Time::timeAsDouble + 60;
    std::size_t requestsBefore = 0;
    int voicesBefore = 0;
    // Both counts are taken again ahead of each frame, so after the loop they hold the values from
    // just before the frame that left Play. With 3 requests before that frame and 5 after it,
    // lastFrame holds the last two.
    while (GameManager::instance->gameStage == Stage::Play && Time::timeAsDouble < end) {
        requestsBefore = requested.size();
        voicesBefore = device->PlayingVoiceCount();
        Frames(1);
    }
    // Leaving Play is not enough: a defeat would end the loop in Summary, and the timeout would
    // leave it in Play.
    REQUIRE(GameManager::instance->gameStage == Stage::Bonus);
    // The frame the bonus began asked for the finish line's haptic and started its sound.
    std::vector<VibrationType> lastFrame(requested.begin() + static_cast<std::ptrdiff_t>(requestsBefore),
                                         requested.end());
    CHECK(std::find(lastFrame.begin(), lastFrame.end(), VibrationType::Success) != lastFrame.end());
    CHECK(platform.VibrationCount(HapticKind::Success) >= 1);
    CHECK(device->PlayingVoiceCount() > voicesBefore);
    CHECK(source->isPlaying());

    // The key press is seen in the next frame. Exactly one escape also means that none was raised
    // during the run.
    Input::FeedBack();
    Frames(1);
    CHECK(escapes == 1);
}
