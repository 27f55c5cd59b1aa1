#pragma once
// The game scene's sound players and the settings screen.
//
// Players, one object each, named after its class: "Music" (a looping source playing
// music_loop.wav), "AmbientSound" (ambient_loop.wav played over itself), and the event-bound
// "CollectibleUnlockedAudio", "CollectionElementFeaturedAudio", "CurrencyChangedAudio",
// "LevelCompletedAudio", "LevelSummaryStartedAudio", "RewardPanelRequestedAudio". A clip missing
// from the build is one warning naming it; that player stays silent. Where the loops are still to
// be synthesized (the browser), "Music" and "AmbientSound" come a few frames after the others.
//
// On the screens' canvas (built before), over the home screen and under the currency bar:
//
//   SettingsPanel/Content   Backdrop, SafeArea (BackToHomeButton,
//                           Card (Title, MusicSettingToggle, AudioSettingToggle,
//                                 VibrationsSettingToggle))
//   each toggle             Badge, Label, Switch/On (the toggle's graphic while it is on)
namespace stilt {

void BuildAudioAndSettings();

} // namespace stilt
