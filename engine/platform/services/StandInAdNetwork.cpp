/*
 * Imitates an ad network with countdowns instead of a connection. Requests change the slots and
 * the shown advertisement at once, while their outcomes are queued in pending and reach the
 * listener only from Poll. A normal run is Initialize, a Poll that delivers it, a load, Polls
 * until the slot is ready, a show, then Close and one more Poll for its callbacks. Each kind of
 * advertisement has its own slot, but only one can be on screen at a time.
 */
#include "engine/platform/services/StandInAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr const char* LogName = "StandInAdNetwork";
// Initialization and the answers of one show: more never wait at once.
constexpr std::size_t PendingCapacity = 8;

} // namespace

StandInAdNetwork::StandInAdNetwork(Settings settings) : config(settings) {
    pending.reserve(PendingCapacity);
}

void StandInAdNetwork::Initialize() {
    if (config.offline) {
        // An SDK without a connection simply never reports back.
        if (!offlineReported) Log::Warning(LogName, "no connection: the network does not initialize");
        // Repeated attempts while offline warn once; initialized stays false, so loads are ignored
        // as well.
        offlineReported = true;
        return;
    }
    // Calls made before the next Poll add no second callback.
    if (initializing) return;
    initializing = true;
    pending.push_back(Callback::Initialized);
}

void StandInAdNetwork::Load(Slot& slot, std::string_view unitKey) {
    // A request before initialization is delivered is dropped, not remembered, so the caller has
    // to load again after OnInitialized.
    if (!initialized || unitKey.empty()) return;
    // One advertisement per unit, as mediation SDKs keep it: a load while one waits changes nothing.
    if (slot.state != SlotState::Empty && slot.unitKey == unitKey) return;
    // Also reached when the slot holds another unit: with "a" ready, loading "b" discards "a" and
    // starts a full wait for "b".
    slot.state = SlotState::Loading;
    slot.secondsLeft = config.loadSeconds;
    slot.unitKey.assign(unitKey);
}

bool StandInAdNetwork::IsReady(const Slot& slot, std::string_view unitKey) const {
    return slot.state == SlotState::Ready && slot.unitKey == unitKey;
}

void StandInAdNetwork::ShowInterstitial(std::string_view unitKey, std::string_view placement) {
    Show(interstitial, AdKind::Interstitial, unitKey, placement);
}

void StandInAdNetwork::ShowRewarded(std::string_view unitKey, std::string_view placement) {
    Show(rewarded, AdKind::Rewarded, unitKey, placement);
}

void StandInAdNetwork::Show(Slot& slot, AdKind kind, std::string_view unitKey, std::string_view placement) {
    // A refused show only logs; no callback follows, so a caller must not wait for a hidden event
    // after it.
    if (showing || !IsReady(slot, unitKey)) {
        Log::Warning(LogName, showing ? "show refused: an advertisement is already on screen"
                                      : "show refused: no advertisement of that unit is loaded");
        return;
    }
    // Emptied at the show, not at the close, so the next advertisement can load while this one is
    // on screen.
    slot.state = SlotState::Empty;
    showing = true;
    shown.kind = kind;
    shown.placement.assign(placement);
    shown.secondsLeft = kind == AdKind::Rewarded ? config.rewardedSeconds : config.interstitialSeconds;
    // With the default times an interstitial starts at 3 seconds and locked, a rewarded one at 5
    // and closable. An interstitial of 0 seconds is closable without waiting for a Poll.
    shown.canClose = kind == AdKind::Rewarded || shown.secondsLeft <= 0;
}

bool StandInAdNetwork::Close() {
    if (!showing || !shown.canClose) return false;
    showing = false;
    if (shown.kind == AdKind::Interstitial) {
        pending.push_back(Callback::InterstitialHidden);
    } else {
        // Queued ahead of the hidden callback, so the listener knows of the reward when the
        // advertisement goes away. Closing a 5 second one after 4 seconds queues the hidden
        // callback alone.
        if (shown.secondsLeft <= 0) pending.push_back(Callback::RewardedReward);
        pending.push_back(Callback::RewardedHidden);
    }
    return true;
}

void StandInAdNetwork::ShowMediationDebugger() {
    Log::Info(LogName, "mediation debugger: the stand-in has no networks to inspect");
}

bool StandInAdNetwork::Fills() const {
    // The two extremes answer without drawing, so they leave the shared generator's sequence
    // untouched.
    if (config.fillRate >= 1) return true;
    if (config.fillRate <= 0) return false;
    return Random::value() < config.fillRate;
}

void StandInAdNetwork::AdvanceLoad(Slot& slot, Callback failed, float seconds) {
    if (slot.state != SlotState::Loading) return;
    slot.secondsLeft -= seconds;
    // A load of 1 second polled in steps of 0.5 has 0.5 left after the first Poll and finishes on
    // the second.
    if (slot.secondsLeft > 0) return;
    if (Fills()) {
        slot.state = SlotState::Ready;
    } else {
        slot.state = SlotState::Empty;
        pending.push_back(failed);
    }
}

void StandInAdNetwork::Poll(float unscaledDeltaSeconds) {
    // A negative step counts as zero, so no countdown grows.
    const float seconds = std::max(unscaledDeltaSeconds, 0.0f);
    if (showing) {
        shown.secondsLeft = std::max(shown.secondsLeft - seconds, 0.0f);
        if (shown.secondsLeft <= 0) shown.canClose = true;
    }
    // Loads advance before the callbacks go out: a failure found here is delivered in this same
    // Poll, and a load started by a callback is not charged for time that passed before it.
    AdvanceLoad(interstitial, Callback::InterstitialLoadFailed, seconds);
    AdvanceLoad(rewarded, Callback::RewardedLoadFailed, seconds);
    // A listener may load again from a callback; that only starts a load, so this ends.
    for (std::size_t i = 0; i < pending.size(); ++i)
        Deliver(pending[i]);
    pending.clear();
}

// The callback comes by value because the listener may add to pending, and a growing vector moves
// its elements.
void StandInAdNetwork::Deliver(Callback callback) {
    if (callback == Callback::Initialized) {
        // Set before the listener is told, so a load made inside OnInitialized is accepted, and
        // set even when there is no listener.
        initialized = true;
        initializing = false;
    }
    // Callbacks that fall due without a listener are dropped, not kept for a later one.
    if (!listenerPointer) return;
    switch (callback) {
    case Callback::Initialized:
        listenerPointer->OnInitialized();
        break;
    case Callback::InterstitialLoadFailed:
        listenerPointer->OnInterstitialLoadFailed();
        break;
    case Callback::InterstitialHidden:
        listenerPointer->OnInterstitialHidden();
        break;
    case Callback::RewardedLoadFailed:
        listenerPointer->OnRewardedLoadFailed();
        break;
    case Callback::RewardedHidden:
        listenerPointer->OnRewardedHidden();
        break;
    case Callback::RewardedReward:
        listenerPointer->OnRewardedReceivedReward();
        break;
    }
}

} // namespace engine
