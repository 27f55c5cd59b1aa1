/*
 * Names the changed element by its unique id rather than by a reference, so a listener compares or
 * looks up the id.
 */
#pragma once
// A collection element bought with currency changed.
#include <string>

#include "src/core/events/Event.h"

class CurrencyItemChanged : public Nimbo::Event<CurrencyItemChanged> {
public:
    static constexpr const char* ClassName = "CurrencyItemChanged";
    CurrencyItemChanged() = default;
    explicit CurrencyItemChanged(std::string uniqueId) : UniqueId(std::move(uniqueId)) {}

    std::string UniqueId;
};
