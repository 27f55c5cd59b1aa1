#pragma once
// std::bit_cast where the standard library has it; the browser toolchain's libc++ does not, and
// its compiler's builtin does the same.
#include <version>
#if __cpp_lib_bit_cast >= 201806L
#include <bit>
#endif

namespace engine {

template <class To, class From> constexpr To BitCast(const From& from) noexcept {
#if __cpp_lib_bit_cast >= 201806L
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

} // namespace engine
