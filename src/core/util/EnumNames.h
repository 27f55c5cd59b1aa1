#pragma once
// Names of enumeration members for traces, scripts and analytics: one table per enumeration,
// indexed by the member's value.
#include <cstddef>
#include <string_view>

template <class E, std::size_t N> std::string_view EnumToString(E value, const std::string_view (&names)[N]) {
    auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("?");
}

template <class E, std::size_t N>
bool EnumTryParse(std::string_view text, const std::string_view (&names)[N], E& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}
