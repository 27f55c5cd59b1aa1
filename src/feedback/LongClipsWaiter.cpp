#include "src/feedback/LongClipsWaiter.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/core/assets/SoundLibrary.h"

void LongClipsWaiter::Update() {
    // The frame this waiter was made in is drawn before anything slow happens.
    if (!std::exchange(ownFrameOver, true)) return;
    if (SoundLibrary::LongClipsPending()) {
        SoundLibrary::MakeNextLongClip();
        return;
    }
    std::function<void()> ready = std::move(onReady);
    onReady = nullptr;
    engine::Destroy(gameObject());
    // Built as a scene or a template is: set up whole before anything wakes (a source that plays
    // on waking must know it does).
    engine::Runtime::ConstructionScope scope;
    if (ready) ready();
}
