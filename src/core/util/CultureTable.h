#pragma once
// The specific cultures the game knows, in one fixed order (by name), and the current culture
// that number and money texts follow. The current culture is the one of the device's language
// (engine::Application::systemLanguage()) unless one is set; a language without a culture here
// formats as the invariant culture (1,234.5 and the generic currency sign).
#include <span>
#include <string_view>

#include "src/core/util/Culture.h"

class CultureTable {
public:
    // Every specific culture, ordered by name.
    static std::span<const Culture> All();
    static const Culture& Invariant();
    // "de-DE", "de_DE" or "DE-de"; nullptr when unknown.
    static const Culture* Find(std::string_view name);
    // The default culture of a localization language name ("German" is de-DE); the invariant
    // culture for a language without one.
    static const Culture& ForLanguage(std::string_view language);
    // The first culture of All() whose currency is isoCurrencyCode, compared ignoring case;
    // nullptr when none is.
    static const Culture* ForCurrency(std::string_view isoCurrencyCode);

    static const Culture& Current();
    // The culture stays the caller's: it must outlive its use (the table's entries do).
    static void SetCurrent(const Culture& culture);
    // Back to following the device's language.
    static void ResetCurrent();
};
