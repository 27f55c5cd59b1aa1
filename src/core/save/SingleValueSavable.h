#pragma once
// A savable holding one bool, int or string. Reading or assigning the value makes it "initialised";
// from then on every real change raises SavableChanged, which makes the sets rewrite their
// documents. The very first assignment of a savable nobody has touched yet is silent: that is
// how a loaded document puts its values in without announcing them.
#include <string>
#include <type_traits>
#include <utility>

#include "src/core/events/SavableChanged.h"
#include "src/core/save/Savable.h"

template <class T> class SingleValueSavable : public Savable {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>,
                  "a single-value savable holds a bool, an int or a string");

public:
    const T& value() const {
        isInitialized = true;
        return internalValue;
    }
    // Strings only: true while the savable holds no string at all (which the document leaves out),
    // as opposed to an empty one.
    bool isNull() const { return isNullValue; }

    void SetValue(T v) {
        const bool wasInitialized = isInitialized;
        const bool changed = isNullValue || internalValue != v;
        internalValue = std::move(v);
        isNullValue = false;
        isInitialized = true;
        // A savable made outside a shared handle still announces its change, only without itself.
        if (wasInitialized && changed) SavableChanged::Raise(weak_from_this().lock());
    }

protected:
    // A class without a default of its own starts at false, 0 or no string.
    SingleValueSavable() : internalValue{}, isNullValue(std::is_same_v<T, std::string>) {}
    // The class's default. It is handed up rather than asked for through a virtual call, which a
    // base constructor could not dispatch to the subclass.
    explicit SingleValueSavable(T defaultValue) : internalValue(std::move(defaultValue)) {}

    T internalValue;

private:
    bool isNullValue = false;
    mutable bool isInitialized = false;
};
