#pragma once
// A screen's side of the advertisement exchange: the AdFinished subscription of its life, the
// request it raises under its placement name, and what each answer means to it. A request is
// pending from its raise to its first answer; a rewarded ad watched to the end is answered twice
// (Watched, then Skipped), and the second answer finds nothing pending.
//
// Kept by value in the screen's component, subscribed in its Awake and stopped in its OnDestroy,
// so the screen hears the answers in the order it always did.
#include <cstdint>

#include "src/core/types/AdType.h"

class AdFinished;

class AdExchange {
public:
    enum class Answer : std::uint8_t {
        // For another placement.
        Elsewhere,
        // For this placement while nothing is pending: a second answer, or one nobody here asked for.
        Unasked,
        // The first answer to the pending request.
        Watched,
        NotWatched,
    };
    using Handler = void (*)(void* owner, Answer answer, const AdFinished& e);

    // sourceId: the placement name, which must outlive the exchange; nullptr hears every
    // placement (the screen that answers requests itself).
    explicit AdExchange(const char* sourceId) : sourceId(sourceId) {}
    ~AdExchange() { Stop(); }
    AdExchange(const AdExchange&) = delete;
    AdExchange& operator=(const AdExchange&) = delete;

    // Owner::Method(Answer, const AdFinished&) hears every AdFinished from now until Stop.
    template <auto Method, class Owner> void Listen(Owner* owner) {
        Subscribe(owner, [](void* o, Answer answer, const AdFinished& e) {
            (static_cast<Owner*>(o)->*Method)(answer, e);
        });
    }
    void Stop();

    // Raises AdRequested under the placement name; the request is pending until its answer.
    void Request(AdType type);
    // Pending without raising anything: the request was raised by someone else.
    void Expect() { pending = true; }
    void Forget() { pending = false; }
    bool IsPending() const { return pending; }

private:
    void Subscribe(void* listener, Handler handler);
    void OnAdFinished(const AdFinished& e);

    const char* sourceId;
    void* owner = nullptr;
    Handler handler = nullptr;
    bool pending = false;
};
