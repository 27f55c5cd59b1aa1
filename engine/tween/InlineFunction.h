#pragma once
// A move-only callable that keeps closures of up to `Capacity` bytes inside itself. Tween getters,
// setters and callbacks are made and dropped during play; the standard function wrapper puts any
// closure past two pointers (or one that is not trivially copyable) on the heap, this one does not.
// Larger closures still work: they go to the heap like before.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 32> class InlineFunction;

template <class R, class... Args, std::size_t Capacity> class InlineFunction<R(Args...), Capacity> {
    template <class F>
    static constexpr bool
        FitsInside = sizeof(F) <= Capacity &&
                     alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        // An empty function pointer or wrapper stays empty, so callers can still test for "none".
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(f)) return;
        if constexpr (FitsInside<D>) {
            ::new (static_cast<void*>(storage)) D(std::forward<F>(f));
            invoke = &InvokeInside<D>;
            manage = &ManageInside<D>;
        } else {
            *reinterpret_cast<D**>(storage) = new D(std::forward<F>(f));
            invoke = &InvokeOnHeap<D>;
            manage = &ManageOnHeap<D>;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return invoke != nullptr; }
    // False for an empty function and for a closure too big for the inside storage.
    bool StoredInside() const noexcept { return invoke && !onHeap(); }

    // Like the standard wrapper, a const call may run a closure that changes its own captures.
    R operator()(Args... args) const {
        return invoke(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
    }

private:
    enum class Op { MoveTo, Destroy, AskHeap };
    using Invoker = R (*)(void*, Args&&...);
    // MoveTo: move the closure from `self` into `other` and end it in `self`.
    using Manager = bool (*)(Op, void* self, void* other);

    template <class D> static R InvokeInside(void* s, Args&&... args) {
        return static_cast<R>((*static_cast<D*>(s))(std::forward<Args>(args)...));
    }
    template <class D> static R InvokeOnHeap(void* s, Args&&... args) {
        return static_cast<R>((**static_cast<D**>(s))(std::forward<Args>(args)...));
    }
    template <class D> static bool ManageInside(Op op, void* self, void* other) {
        D* closure = static_cast<D*>(self);
        if (op == Op::MoveTo) ::new (other) D(std::move(*closure));
        if (op != Op::AskHeap) closure->~D();
        return false;
    }
    template <class D> static bool ManageOnHeap(Op op, void* self, void* other) {
        D** closure = static_cast<D**>(self);
        if (op == Op::MoveTo) *static_cast<D**>(other) = *closure;
        if (op == Op::Destroy) delete *closure;
        return true;
    }

    bool onHeap() const noexcept { return manage(Op::AskHeap, const_cast<unsigned char*>(storage), nullptr); }

    void TakeFrom(InlineFunction& other) noexcept {
        if (!other.invoke) return;
        other.manage(Op::MoveTo, other.storage, storage);
        invoke = std::exchange(other.invoke, nullptr);
        manage = std::exchange(other.manage, nullptr);
    }
    void Reset() noexcept {
        if (!invoke) return;
        // Cleared first: a closure whose destructor reaches back here finds the function empty.
        Manager m = std::exchange(manage, nullptr);
        invoke = nullptr;
        m(Op::Destroy, storage, nullptr);
    }

    alignas(std::max_align_t) unsigned char storage[Capacity];
    Invoker invoke = nullptr;
    Manager manage = nullptr;
};

// The closures tweens keep: callbacks, and the getter and setter of a tweened value.
using TweenCallback = InlineFunction<void()>;
template <class T> using TweenGetter = InlineFunction<T()>;
template <class T> using TweenSetter = InlineFunction<void(T)>;

} // namespace engine
