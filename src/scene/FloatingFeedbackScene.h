#pragma once
// The game scene's floating feedback and UI animations, on the screens' canvas (built before):
//
//   Canvas
//     LevelPanel/Content/SafeArea  CoinIcon (Image, CoinCounter) beside the ScoreCounter, which
//                                  now reads left-aligned after it
//     FloatingFeedback             right above LevelPanel, under every other screen
//       ScoreFeedbackMessage       "+1" over every taken coin (ten pooled texts)
//       PraiseMessage              FeedbackMessage, a cheer every tenth coin (ScoreMilestoneMessage)
//       CoinFlightSource           UIWorldAnchor over the character's feet
//       CoinFlights                UIRoundRobinAnimation over six one-coin UIParticleJumpAnimation,
//                                  from the character to CoinIcon: the coins' currencyAnimation
//     HomePanel/.../PlayButton     UIShakeAnimation, rocking gently while the home screen is up
#include "engine/core/Prefab.h"

class UIParticleJumpAnimation;
namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace stilt {

// `character` is the root the coin flights start from.
void BuildFloatingFeedback(engine::Transform* character);

// A coin icon for particle jumps, `size` canvas units across.
engine::Prefab<engine::RectTransform> CoinParticleTemplate(float size);
// A jump of `coins` coins from `source` to `destination` under `parent`, ticking a light haptic per
// arrival: the currency animation for screens that pay out currency.
UIParticleJumpAnimation* AddCoinJump(engine::Transform* parent, engine::RectTransform* source,
                                     engine::RectTransform* destination, int coins);

} // namespace stilt
