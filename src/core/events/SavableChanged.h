#pragma once
// A savable's content changed; every savable set rewrites its document when it hears this.
#include <memory>

#include "src/core/events/Event.h"

class Savable;

class SavableChanged : public Nimbo::Event<SavableChanged> {
public:
    static constexpr const char* ClassName = "SavableChanged";
    SavableChanged() = default;
    explicit SavableChanged(std::shared_ptr<::Savable> savable) : Savable(std::move(savable)) {}

    std::shared_ptr<::Savable> Savable;
};
