#pragma once
// The runner: one component on the character's root. It rides along world +z on two sides (stacks
// of unit modules) that run from its top down to its two feet like an upside-down V. Dragging
// sideways spreads the feet (the split), which lowers the top; the side length, in modules per side,
// is the run's resource: pickups add to it, obstacles, holes and steps take from it, and the run
// ends when it reaches 0 (a defeat in Play, a victory on the bonus staircase).
//
// Geometry, in the root's local space (y up, z forward):
//   feet[0] at (-split, feetHeight, 0), feet[1] at (+split, feetHeight, 0);
//   top at (0, feetHeight + h, 0), h = sqrt(sideLengthVisual^2 - split^2), or 0.1 when that
//   difference is 0 or less; each side turned every frame to look at its foot, world up as up.
// The character's height follows the chain of stair rows the level builder lays out: each step up
// costs the whole part of its rise in side length; steps down are free.
//
// It is the track's runner and hears the stage machine's transitions: a level start shows its
// trails and puts it on the board, a defeat plays the fall and a victory the jump, and both end
// the trails and the wind. A revive sets it back the machine's reviveRunUpRows rows before the
// row of the loss, whole again, and the end of the revive's grace shows the trails again. The
// machine also says which model's animator it plays on.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "src/game/StageMachine.h"
#include "src/level/TrackRunner.h"

class CharacterSideManager;
class Stair;

class CharacterController final : public engine::Behaviour, public TrackRunner {
public:
    static inline CharacterController* instance = nullptr;

    // A rise up to this is no step.
    static constexpr float StepThreshold = 0.2f;
    static constexpr float SplitMin = 0.5f;
    static constexpr float SplitMax = 3.5f;
    // World units of split per pixel of horizontal drag.
    static constexpr float DragScale = 0.01f;
    static constexpr float BoostDecayPerStep = 0.04f;
    // The longest frame the run takes as one move. It moves once a frame but meets pickups, coins,
    // holes and bars at physics steps, so one move must stay shorter than the shortest of those
    // (0.9 along the track) at the top speed (18): a slower device plays slower rather than
    // running through them. Set on the game's time while a character lives.
    static constexpr float MaxFrameSeconds = 0.04f;
    static constexpr float VisualStepPerStep = 0.1f;

    // Run speed in Play and speed in every other moving stage (the bonus staircase).
    float speed = 10;
    float speedBonus = 16;
    // Extra speed in Play: set to 8 by a speed boost, decays per physics step.
    float speedBoost = 0;

    // Designer data: the body raised above the feet, the board it rides, the two sides (0 to the
    // left foot, 1 to the right) and the two feet.
    engine::Ref<engine::Transform> top;
    engine::Ref<engine::Transform> board;
    std::array<engine::Ref<CharacterSideManager>, 2> sideBase;
    std::array<engine::Ref<engine::Transform>, 2> feet;

    // Set by the character selection: the animator of the active character model.
    engine::Ref<engine::Animator> characterAnimator;
    // Wind lines shown while boosted and in the bonus stage.
    engine::Ref<engine::ParticleEffect> particleWind;
    // Trail effects, on while a level runs.
    std::vector<engine::Ref<engine::GameObject>> particleTrail;

    // Height of the feet above the root; lowered to 0.2 when the bonus ends by running out.
    float feetHeight = 1;
    // The length the drawn height uses; eases towards the side length per physics step.
    float sideLengthVisual = 4;
    // The colour a newly added side module flashes from.
    engine::Color colModuleNew{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    // The row on which the last length-change feedback was played.
    engine::Ref<Stair> stairLastFeedback;

    // The run's resource: modules per side. Never clamped when set; a length at or below 0 ends
    // the run in the next frame. At most one length feedback plays per row.
    float SideLength() const override { return sideLength; }
    void SetSideLength(float value) override;
    // The length the run starts with, drawn at once: before the start the stacks are built from
    // it, after it they follow at once. No feedback plays.
    void SetStartLength(float length) override;

    bool IsFoot(const engine::Collider& other) const override;
    void SetSpeedBoost(float boost) override { speedBoost = boost; }
    void LiftTo(float y) override;
    void PlayFall() override { PlayOnModel("Fall"); }
    // Bound to the stage machine.
    void OnStageTransition(StageTransition transition);
    void OnModelShown(engine::Animator* animator) { characterAnimator = animator; }

    // The row the character stands on. Reaching a raised row repaints it when the builder says so.
    Stair* StairCurrent() const;
    void SetStairCurrent(Stair* value);

    // Places feet and top for the committed split plus the drag in progress; returns the split
    // applied (clamped to 0.5..3.5 and capped by the side length).
    float UpdateSplit(float committedSplit, float dragDelta);
    // Places the top, turns the sides to the feet and trims the stacks to the side length.
    void UpdateTop(float split);
    // Walks the chain of rows up to the character's z, paying for steps up.
    void UpdateStairs();
    // After a lost run: stands on `row` at its marker (nullptr: where the run began) with the
    // length the run started with, back on its board, without a boost or a drag in progress.
    // It moves again once the stage is Play; nothing plays for the change of length.
    void Revive(Stair* row);

    // On activates the wind object and plays it; off stops it and deactivates the object.
    void Wind(bool on);
    void SetTrailActive(bool active);

    // For tools and probes.
    float SplitSize() const { return splitSize; }
    float SplitSizeDelta() const { return splitSizeDelta; }
    // The split applied by the last UpdateSplit.
    float Split() const { return splitApplied; }
    // World units per second the last frame moved by.
    float CurrentSpeed() const { return currentSpeed; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void PlayOnModel(const char* state);
    void Steer();
    void PlaceFeet(float split);

    float sideLength = 4;
    engine::Ref<Stair> stairCurrent;
    float splitSize = 1;
    float splitSizeDelta = 0;
    engine::Vector2 mouseAnchor;
    float splitApplied = 1;
    float currentSpeed = 0;
    // Where the run began and its length, for a revive.
    engine::Vector3 startPosition;
    engine::Ref<Stair> stairStart;
    float startLength = 4;
};
