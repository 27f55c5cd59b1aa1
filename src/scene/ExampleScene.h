#pragma once
// The example scene (build index SceneIndex::Example): the game's screens without the run, for
// trying them with a mock level. The play button starts the saved level on the example panel,
// whose buttons score, progress, win and fail it through events alone; the home screen carries a
// slider that jumps to any level.
//
//   Canvas (as the game's: PanelTemplates, revive, ads, MetaScreensScene)
//     HomePanel/Content/SafeArea     LevelSelect (Caption, Number, LevelSelectSlider)
//     TemplateExamplePanel/Content/SafeArea  Hint, AddScoreButton, AddProgressButton,
//                                    WinButton, FailButton
namespace stilt {

// Registers the scene's builder with the runtime.
void RegisterExampleScene();

} // namespace stilt
