/*
 * Creates the scene's sound players and the settings screen with its three toggles. The two loops
 * need long clips, so where those are still pending their players are created later through a
 * callback; the players bound to events are created at once. The settings screen goes on an
 * existing canvas and is then moved beneath the currency bar, which means that the canvas and the
 * bar have to be built before this code runs.
 */
#include "src/scene/AudioSettingsScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "src/core/assets/SoundLibrary.h"
#include "src/feedback/AmbientSound.h"
#include "src/feedback/CollectibleUnlockedAudio.h"
#include "src/feedback/CollectionElementFeaturedAudio.h"
#include "src/feedback/CurrencyChangedAudio.h"
#include "src/feedback/LevelCompletedAudio.h"
#include "src/feedback/LevelSummaryStartedAudio.h"
#include "src/feedback/LongClipsWaiter.h"
#include "src/feedback/Music.h"
#include "src/feedback/RewardPanelRequestedAudio.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"
#include "src/ui/meta/SettingsPanel.h"
#include "src/ui/panels/BackToHomeButton.h"
#include "src/ui/panels/CurrencyPanel.h"

namespace stilt {
namespace {

using namespace engine;
using namespace palette;
using F = UiFactory;

constexpr const char* LogName = "AudioSettingsScene";
// Under the effects, which say what just happened; the ambience under the music.
constexpr float MusicVolume = 0.45f;
constexpr float AmbientVolume = 0.3f;
constexpr float PlayerVolume = 0.8f;

using namespace anchors;
constexpr float Margin = 40;
constexpr Vector2 CardSize{920, 940};
constexpr Vector2 RowSize{820, 190};
const Color Mist = F::Hex("#EEF1F5");

// A missing file gives a warning under this scene's log name and an empty handle, so the callers
// go on building without it.
AudioClipHandle Clip(const char* fileName) {
    return SoundLibrary::FindOrWarn(fileName, LogName);
}

// The source of a player that plays on what is already on its object.
AudioSource* AddSource(GameObject* object, float volume) {
    // Silent until told to play: the component on the same object decides when. BuildMusic is the
    // exception and turns playOnAwake back on.
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetVolume(volume);
    return source;
}

void BuildMusic() {
    GameObject* object = GameObject::Create("Music");
    AudioSource* source = AddSource(object, MusicVolume);
    source->SetClip(Clip("music_loop.wav"));
    source->SetLoop(true);
    // Overrides the false set by AddSource, since the music starts by itself once its clip and
    // looping are set.
    source->playOnAwake = true;
    object->AddComponent<Music>();
}

void BuildAmbientSound() {
    GameObject* object = GameObject::Create("AmbientSound");
    AddSource(object, AmbientVolume);
    // The clip goes to the component, not to the source, which stays without a clip and without
    // looping here: AmbientSound does the playing.
    object->AddComponent<AmbientSound>()->audioClip = Clip("ambient_loop.wav");
}

template <class T> void BuildPlayer(const char* name, const char* clip, float pitchVariation) {
    T* player = GameObject::Create(name)->AddComponent<T>();
    // A missing clip leaves the list empty rather than putting an empty handle in it, so the
    // player has nothing to pick instead of a clip that is not there.
    if (AudioClipHandle found = Clip(clip)) player->audioClips.push_back(std::move(found));
    player->volume = PlayerVolume;
    player->pitchVariation = pitchVariation;
}

// Takes no arguments and relies on no local state, so it can be called directly or handed to the
// waiter and run later.
void BuildLoopPlayers() {
    BuildMusic();
    BuildAmbientSound();
}

void BuildSoundPlayers() {
    // In the browser the loops are synthesized after the first frame; their players come then.
    if (SoundLibrary::LongClipsPending())
        GameObject::Create("LongClipsWaiter")->AddComponent<LongClipsWaiter>()->onReady = BuildLoopPlayers;
    else
        BuildLoopPlayers();
    // Two files serve two players each: unlock.wav also announces the reward panel, there with a
    // slight pitch variation, and victory.wav is used both for the completed level and for the
    // start of its summary.
    BuildPlayer<CollectibleUnlockedAudio>("CollectibleUnlockedAudio", "unlock.wav", 0);
    BuildPlayer<CollectionElementFeaturedAudio>("CollectionElementFeaturedAudio", "select.wav", 0.05f);
    // Paid out often: a little variation keeps the repeats from grating.
    BuildPlayer<CurrencyChangedAudio>("CurrencyChangedAudio", "currency.wav", 0.06f);
    BuildPlayer<LevelCompletedAudio>("LevelCompletedAudio", "victory.wav", 0);
    BuildPlayer<LevelSummaryStartedAudio>("LevelSummaryStartedAudio", "victory.wav", 0);
    BuildPlayer<RewardPanelRequestedAudio>("RewardPanelRequestedAudio", "unlock.wav", 0.03f);
}

// A row of the card that is itself the toggle: a badge, its label and the switch.
Toggle* BuildToggleRow(const char* name, Transform* card, float top, Texture* badge, const char* labelKey) {
    RectTransform* row = F::Place(name, card, Top, {0, top}, RowSize);
    // The whole row takes the touch, not just the switch: the image that receives it sits on the
    // same object as the Toggle.
    F::AddImage(row, UiSprites::RoundedRect(820, 190, 60, false), Mist)->raycastTarget = true;
    auto* toggle = row->gameObject()->AddComponent<Toggle>();
    Transform* r = row->transform();
    F::AddImage(F::Place("Badge", r, Left, {30, 0}, {130, 130}), badge, Color::White());
    F::AddLocalizedLabel(F::Place("Label", r, Left, {190, 0}, {380, 120}), labelKey, 60, Ink,
                         TextAnchor::MiddleLeft);
    RectTransform* track = F::Place("Switch", r, Right, {-36, 0}, {200, 110});
    F::AddImage(track, UiSprites::SwitchOff(), Color::White());
    // The "on" picture covers the "off" track completely, so the toggle needs to show or hide just
    // this one graphic; with it hidden, the track beneath is seen.
    toggle->graphic =
        F::AddImage(F::Stretch("On", track->transform()), UiSprites::SwitchOn(), Color::White());
    return toggle;
}

SettingsPanel* BuildSettingsPanel(Transform* canvas) {
    RectTransform* root = F::Stretch("SettingsPanel", canvas);
    F::PanelContent content = F::AddContent(root->gameObject());
    // The run stays in sight, dimmed; the backdrop takes the touches meant for what is behind.
    RectTransform* backdrop = F::Stretch("Backdrop", content.group->transform());
    // Moved to the front of the sibling order, hence drawn behind the safe area with its card and
    // back button.
    backdrop->transform()->SetSiblingIndex(0);
    F::AddImage(backdrop, nullptr, Night)->raycastTarget = true;

    RectTransform* back = F::Place("BackToHomeButton", content.safe, TopLeft, {Margin, -Margin}, {150, 150});
    F::AddImage(back, UiSprites::BackButton(), Color::White())->raycastTarget = true;
    back->gameObject()->AddComponent<BackToHomeButton>();

    RectTransform* card = F::Place("Card", content.safe, Centre, {0, 0}, CardSize);
    F::AddImage(card, UiSprites::RoundedRect(920, 940, 70, false), Color::White());
    Transform* c = card->transform();
    F::AddLocalizedLabel(F::Place("Title", c, Top, {0, -60}, {820, 130}), "SettingsTitle", 84, Ink);
    // The rows start 220 apart and are 190 high, which leaves a gap of 30 between neighbours; a
    // fourth row would need a taller card.
    Toggle* music = BuildToggleRow("MusicSettingToggle", c, -230, UiSprites::MusicBadge(), "SettingsMusic");
    Toggle* sound = BuildToggleRow("AudioSettingToggle", c, -450, UiSprites::SoundBadge(), "SettingsSound");
    Toggle* vibrations = BuildToggleRow("VibrationsSettingToggle", c, -670, UiSprites::VibrationsBadge(),
                                        "SettingsVibrations");

    auto* panel = root->gameObject()->AddComponent<SettingsPanel>();
    panel->content = content.group;
    panel->musicSettingToggle = music;
    panel->audioSettingToggle = sound;
    panel->vibrationsSettingToggle = vibrations;
    return panel;
}

} // namespace

void BuildAudioAndSettings() {
    // Comes before the search for a canvas, so a scene without one still gets its sounds and loses
    // just the settings screen.
    BuildSoundPlayers();
    Canvas* canvas = Runtime::FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Warning(LogName, "no canvas to put the settings screen on: the settings cannot be changed");
        return;
    }
    // The panel starts as the last child, over everything on the canvas. Taking the balance's
    // index moves it just beneath: with the home screen at 0, the balance at 1 and the panel at 2,
    // the panel becomes 1 and the balance 2. The index means something only among children of the
    // same parent, hence the check; without a balance on this canvas the panel stays last.
    Transform* panel = BuildSettingsPanel(canvas->transform())->transform();
    // Under the balance, which stays in sight, as on the revive offer.
    if (auto* balance = Runtime::FindObjectOfType<CurrencyPanel>(true))
        if (balance->transform()->parent() == canvas->transform())
            panel->SetSiblingIndex(balance->transform()->GetSiblingIndex());
}

} // namespace stilt
