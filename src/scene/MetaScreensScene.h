#pragma once
// The rating prompt, the social links, the developer tools and the simulated ads' answers, added
// to the screens built before (PanelTemplates, AdsScene) of the scene of build index `sceneIndex`:
//
//   HomePanel/Content/SafeArea     DeveloperModeToggle (over the title: seven quick taps),
//                                  SocialMediaButtons (FacebookButton, InstagramButton,
//                                  TwitterButton), DeveloperButton (developer mode only)
//   RatePanel/Content              Backdrop, SafeArea/Card (Title, Message, Stars (Star1..Star5),
//                                  RateSubmitButton, RateDeclineButton)
//   DeveloperPanel/Content         Backdrop, SafeArea/Card (Title, CloseDeveloperButton, Version,
//                                  FrameRate, FakeAds (FakeAdsToggle), ExampleSceneButton or
//                                  GameSceneButton, ClearPrefsButton, ClearHint)
//   FakeAdPanel/.../Card           SimulatedInterstitialAnswers, SimulatedRewardedAnswers
//                                  (Fake{Interstitial,Rewarded}{Watched,Skipped,NotReady,
//                                  NoConnection}Button)
// The rating and developer panels sit under the level curtain and the ad screens.
namespace stilt {

void BuildMetaScreens(int sceneIndex);

} // namespace stilt
