#pragma once
// The screens around a run, assembled in code on a portrait canvas (reference 1080 x 1920, the
// height matched, widened on narrower phones by its AspectRatioScaler). Each panel object is named
// after its class; every layout sits inside a SafeArea, only backdrops reach the screen's edges.
//
//   Canvas                         Canvas, CanvasScaler, AspectRatioScaler
//     LevelPanel/Content/SafeArea  BackToHomeButton, LevelNumber (LevelIndexDisplay),
//                                  LevelProgressBar (Slider, Fill), ScoreCounter
//     HomePanel/Content/SafeArea   Title, PlayButton, CollectionButton, SettingsButton
//     CurrencyPanel/Content/SafeArea  CurrencyBar (Coin, CurrencyCounter)
//     PolicyPanel/Content          Backdrop, SafeArea/Card (Title, Body, AcceptButton,
//                                  PolicyButton, TermsButton)
//     LevelTransitionPanel/Content Curtain
// Later siblings draw over earlier ones: the policy covers the home screen, the curtain everything.
#include "engine/core/Prefab.h"

class CurrencyPanel;
class HomePanel;
class LevelPanel;
class LevelTransitionPanel;
class PolicyPanel;
namespace engine {
class Canvas;
}

namespace stilt {

engine::Prefab<LevelPanel> LevelPanelTemplate();
engine::Prefab<HomePanel> HomePanelTemplate();
engine::Prefab<CurrencyPanel> CurrencyPanelTemplate();
engine::Prefab<PolicyPanel> PolicyPanelTemplate();
engine::Prefab<LevelTransitionPanel> LevelTransitionPanelTemplate();

// The canvas with every panel above, in that order.
engine::Canvas* BuildScreens();

} // namespace stilt
