#pragma once
// An Audio player bound to one event class: it plays a random clip on every delivery of E that
// ShouldPlay accepts. The subscription is made after the base's own and removed after them.
#include "src/feedback/Audio.h"

template <class E> class EventAudio : public Audio {
public:
    void Awake() override {
        Audio::Awake();
        E::template AddListener<&EventAudio::OnEvent>(this);
    }
    void OnDestroy() override {
        Audio::OnDestroy();
        E::template RemoveListener<&EventAudio::OnEvent>(this);
    }

protected:
    virtual bool ShouldPlay(const E&) const { return true; }

private:
    void OnEvent(const E& e) {
        if (ShouldPlay(e)) Play(-1);
    }
};
