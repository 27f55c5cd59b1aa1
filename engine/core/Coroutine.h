#pragma once
// The one place that knows where the compiler keeps coroutines. GCC and current libc++ have
// <coroutine>; the browser toolchain's libc++ only has <experimental/coroutine>. Everything else
// includes this file and says `coro::`.
#if __has_include(<coroutine>) && !defined(STILT_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
