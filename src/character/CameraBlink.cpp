/*
 * Answers a blink request by setting the volume to full weight, completing the previous sequence
 * and starting a new one that tweens the weight to 0. Awake looks the volume up once and clears
 * its weight; it subscribes even when there is no volume, and requests then return early.
 */
#include "src/character/CameraBlink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "src/core/events/CameraBlinkRequested.h"

void CameraBlink::Awake() {
    volume = GetComponent<BlinkVolume>();
    if (BlinkVolume* v = volume.get())
        v->SetWeight(0);
    else
        engine::Log::Warning("CameraBlink", "no blink volume on this object: requests flash nothing");
    CameraBlinkRequested::AddListener<&CameraBlink::OnCameraBlinkRequested>(this);
    subscribed = true;
}

void CameraBlink::OnDestroy() {
    if (subscribed) CameraBlinkRequested::RemoveListener<&CameraBlink::OnCameraBlinkRequested>(this);
    subscribed = false;
}

void CameraBlink::OnCameraBlinkRequested(const CameraBlinkRequested&) {
    BlinkVolume* v = volume.get();
    if (!v) return;
    v->SetWeight(1);
    animationSequence.Complete(true);
    engine::Ref<BlinkVolume> target = v;
    animationSequence = engine::Sequence::Create();
    // Both lambdas capture the Ref instead of v and test it at each call, so a volume that is gone
    // is not dereferenced: the getter gives 0 and the setter does nothing.
    animationSequence.Insert(0, engine::Tween::To([target] { return target ? target->weight() : 0.0f; },
                                                  [target](float w) {
                                                      if (BlinkVolume* b = target.get()) b->SetWeight(w);
                                                  },
                                                  0.0f, animationDuration)
                                    .SetTarget(v));
    animationSequence.SetTarget(v);
}
