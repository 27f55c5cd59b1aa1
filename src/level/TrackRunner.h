#pragma once
// The one who runs on the track, as the track sees it: its elements change the runner's side
// length, boost it, lift it or end its run, and the builder hands it the level's start length.
// The character is the runner; with none in the scene (tools, tests) the track's contacts do
// nothing to anyone.
namespace engine {
class Collider;
}

class TrackRunner {
public:
    static TrackRunner* Current() { return current; }

    // Whether the collider that touched an element is one of the runner's feet (the last module
    // of a side): holes, boosts and ramps answer to a foot only.
    virtual bool IsFoot(const engine::Collider& other) const = 0;
    virtual float SideLength() const = 0;
    // The run's resource, with the feedback of a change.
    virtual void SetSideLength(float value) = 0;
    void AddSideLength(float delta) { SetSideLength(SideLength() + delta); }
    // The level's start length, before the level starts: no feedback plays.
    virtual void SetStartLength(float length) = 0;
    virtual void SetSpeedBoost(float boost) = 0;
    // Puts the runner's root at this world height.
    virtual void LiftTo(float y) = 0;
    // A gate bar caught it.
    virtual void PlayFall() = 0;

protected:
    ~TrackRunner() = default;
    void BecomeCurrent() { current = this; }
    void ResignCurrent() {
        if (current == this) current = nullptr;
    }

private:
    static inline TrackRunner* current = nullptr;
};
