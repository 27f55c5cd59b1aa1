/*
 * Turns pointers to event members and getters into FieldDescriptors, so that code holding only an
 * AbstractEvent can write, convert or set a field. Stored and Derived wrap overloads of Write,
 * Text and Read, picked by the field's C++ type, in plain functions; Describe joins the fields
 * with the functions that create and raise the event. A new field type needs a Write overload, and
 * a Read overload if scripts may set it. Overloads for built-in or std types must stand above the
 * templates that call them, because argument-dependent lookup won't find later ones here.
 */
#pragma once
// Builders of field descriptors from member pointers, for the catalogue. Heavy (JSON): include
// it only where descriptors are defined.
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FloatChars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/core/events/Event.h"
#include "src/core/events/EventRegistry.h"
#include "src/core/save/Savable.h"
#include "src/core/types/Collectible.h"

namespace Nimbo {

// EventRegistry.h only forward-declares this wrapper, so its function pointers can mention JSON
// without including the library. It holds a reference, so the parsed document must outlive it.
struct JsonValue {
    const nlohmann::json& json;
};

namespace Fields {

// JSON has no NaN or infinity, so those become null.
inline void AppendNumber(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The append is bounded by what the formatter returns, so the buffer needs no terminator.
    char buffer[engine::FloatChars::BufferSize];
    out.append(buffer, engine::FloatChars::Write(buffer, buffer + sizeof buffer, static_cast<float>(value)));
}

// dump() adds the quotes and escapes, so a"b becomes "a\"b". In its default mode it throws on
// invalid UTF-8, so the text must be valid.
inline void AppendString(std::string_view text, std::string& out) {
    out += nlohmann::json(std::string(text)).dump();
}

// ToString is looked up through the enum's own namespace and must be declared before the first
// check of that enum.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    ToString(e);
};

// ---- writing ----------------------------------------------------------------------------

inline void Write(int v, std::string& out) {
    out += std::to_string(v);
}
inline void Write(float v, std::string& out) {
    AppendNumber(v, out);
}
inline void Write(bool v, std::string& out) {
    out += v ? "true" : "false";
}
inline void Write(const std::string& v, std::string& out) {
    AppendString(v, out);
}
inline void Write(const engine::Vector2& v, std::string& out) {
    out += "{\"x\":";
    AppendNumber(v.x, out);
    out += ",\"y\":";
    AppendNumber(v.y, out);
    out += '}';
}
inline void Write(const engine::Vector3& v, std::string& out) {
    out += "{\"x\":";
    AppendNumber(v.x, out);
    out += ",\"y\":";
    AppendNumber(v.y, out);
    out += ",\"z\":";
    AppendNumber(v.z, out);
    out += '}';
}
template <NamedEnum E> void Write(E v, std::string& out) {
    AppendString(ToString(v), out);
}
// Collectibles appear as their ids.
inline void Write(const engine::Ref<Collectible>& v, std::string& out) {
    if (const Collectible* c = v.get())
        AppendString(c->UniqueId(), out);
    else
        out += "null";
}
// Only the class name of a carried event is written, not its fields, so nested events can't make
// the output recurse.
inline void Write(const EventPtr<Internal::AbstractEvent>& v, std::string& out) {
    if (v)
        AppendString(v->ClassInfo().name, out);
    else
        out += "null";
}
// Keys come out sorted, and an empty map gives {}.
inline void Write(const std::map<std::string, std::string>& v, std::string& out) {
    out += nlohmann::json(v).dump();
}
// Being a template, this is a better match for a pointer than the conversion to bool, which would
// print false for null. Only presence is written, so T may be an incomplete type.
template <class T> void Write(const T* v, std::string& out) {
    out += v ? "true" : "null";
}
// Savables appear as their class names.
inline void Write(const std::shared_ptr<Savable>& v, std::string& out) {
    // typeid is applied to the object rather than to the pointer, so a polymorphic object reports
    // its derived class; null has to be ruled out before the dereference.
    if (v)
        AppendString(engine::detail::DemangledName(typeid(*v).name()), out);
    else
        out += "null";
}
// The callback is not called, so writing the field runs no foreign code.
inline void Write(const std::function<std::string()>& v, std::string& out) {
    out += v ? "\"<function>\"" : "null";
}

// ---- analytics text ---------------------------------------------------------------------

inline bool Text(int v, std::string& out) {
    return out = std::to_string(v), true;
}
inline bool Text(bool v, std::string& out) {
    return out = v ? "true" : "false", true;
}
inline bool Text(const std::string& v, std::string& out) {
    return out = v, true;
}
inline bool Text(float v, std::string& out) {
    // Text replaces the contents of out, whereas AppendNumber adds to them.
    out.clear();
    AppendNumber(v, out);
    return true;
}
template <NamedEnum E> bool Text(E v, std::string& out) {
    return out = std::string(ToString(v)), true;
}
// Catches the types without a text form, such as vectors and pointers, and leaves out untouched.
// Without the requires clause an enum would match this template and the one above equally well,
// and the call would be ambiguous.
template <class T>
requires(!NamedEnum<T>) bool Text(const T&, std::string&) {
    return false;
}

// ---- reading from scripts -------------------------------------------------------------------

inline bool Read(const nlohmann::json& j, int& v, std::string& error) {
    // A number written as 3.0 is stored as floating point and is refused here.
    if (!j.is_number_integer()) return error = "expected an integer", false;
    // Read wide first, so that 3000000000 is reported as out of range instead of being wrapped by
    // the cast.
    auto n = j.get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) return error = "integer out of range", false;
    v = static_cast<int>(n);
    return true;
}
inline bool Read(const nlohmann::json& j, float& v, std::string& error) {
    // Integers pass as well: 2 is read as 2.0.
    if (!j.is_number()) return error = "expected a number", false;
    v = j.get<float>();
    return true;
}
inline bool Read(const nlohmann::json& j, bool& v, std::string& error) {
    if (!j.is_boolean()) return error = "expected true or false", false;
    v = j.get<bool>();
    return true;
}
inline bool Read(const nlohmann::json& j, std::string& v, std::string& error) {
    if (!j.is_string()) return error = "expected a string", false;
    v = j.get<std::string>();
    return true;
}
inline bool Read(const nlohmann::json& j, engine::Vector2& v, std::string& error) {
    // The contains() checks must come first, because operator[] on a const object is undefined for
    // a missing key. Extra keys are ignored.
    if (!j.is_object() || !j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
        return error = "expected {\"x\":number,\"y\":number}", false;
    v = {j["x"].get<float>(), j["y"].get<float>()};
    return true;
}
inline bool Read(const nlohmann::json& j, engine::Vector3& v, std::string& error) {
    if (!j.is_object() || !j.contains("x") || !j.contains("y") || !j.contains("z") || !j["x"].is_number() ||
        !j["y"].is_number() || !j["z"].is_number())
        return error = "expected {\"x\":number,\"y\":number,\"z\":number}", false;
    v = {j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>()};
    return true;
}
// Takes the name, not the number. Readable sees only this signature, so an enum that has ToString
// but no TryParse stops the build in Stored instead of becoming a field scripts can't set.
template <NamedEnum E> bool Read(const nlohmann::json& j, E& v, std::string& error) {
    if (j.is_string() && TryParse(j.get<std::string>(), v)) return true;
    return error = "expected the name of a member", false;
}

// A collectible is named by its id and stands for the one of that id in the scene, shown or not;
// null, or an id the scene has none of, is no collectible (a featured event may carry none).
inline bool Read(const nlohmann::json& j, engine::Ref<Collectible>& v, std::string& error) {
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string()) return error = "expected the id of a collectible or null", false;
    std::vector<Collectible*> all;
    engine::Runtime::FindObjectsOfType(all, true);
    const std::string& id = j.get_ref<const std::string&>();
    // Cleared before the search, so an unknown id overwrites any earlier value and still succeeds.
    // If two collectibles share an id, the first one found wins.
    v = nullptr;
    for (Collectible* collectible : all)
        if (collectible->UniqueId() == id) return v = collectible, true;
    return true;
}

// True when some Read overload accepts T. Their non-const reference parameters allow no
// conversions, so a pointer is not mistaken for a bool.
template <class T> constexpr bool Readable = requires(const nlohmann::json& j, T& v, std::string& e) {
    Read(j, v, e);
};

// Types are compared exactly, so T must come without const or reference. Whatever matches no
// branch, such as a raw pointer or a shared_ptr, is an Object.
template <class T> constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<T, int>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<T, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<T, engine::Vector2>)
        return FieldKind::Vector2;
    else if constexpr (std::is_same_v<T, engine::Vector3>)
        return FieldKind::Vector3;
    else if constexpr (std::is_enum_v<T>)
        return FieldKind::Enum;
    else if constexpr (std::is_same_v<T, engine::Ref<Collectible>>)
        return FieldKind::Collectible;
    else if constexpr (std::is_same_v<T, EventPtr<Internal::AbstractEvent>>)
        return FieldKind::Event;
    else if constexpr (std::is_same_v<T, std::function<std::string()>>)
        return FieldKind::Callback;
    else if constexpr (std::is_same_v<T, std::map<std::string, std::string>>)
        return FieldKind::StringMap;
    else
        return FieldKind::Object;
}

template <class> struct MemberTraits;
// Splits a type such as int LevelFinished::* into LevelFinished and int. For an inherited member,
// Class is the base that declares it.
template <class C, class T> struct MemberTraits<T C::*> {
    using Class = C;
    using Type = T;
};

// A stored field, from its member pointer.
template <auto Member> FieldDescriptor Stored(const char* name, bool analytics = false) {
    using Class = typename MemberTraits<decltype(Member)>::Class;
    using Type = typename MemberTraits<decltype(Member)>::Type;
    // The name is kept as a pointer, so pass a string literal or other text that outlives the
    // descriptor.
    FieldDescriptor d{name, KindOf<Type>(), analytics, false, nullptr, nullptr, nullptr};
    // Member is a template argument, so the lambda captures nothing and converts to a function
    // pointer. The cast is unchecked: the event passed in must really be a Class.
    d.writeJson = [](const Internal::AbstractEvent& e, std::string& out) {
        Write(static_cast<const Class&>(e).*Member, out);
    };
    d.toText = [](const Internal::AbstractEvent& e, std::string& out) {
        return Text(static_cast<const Class&>(e).*Member, out);
    };
    // Without a Read overload readJson stays null, which the registry reports as a field that
    // cannot be set.
    if constexpr (Readable<Type>) {
        d.readJson = [](Internal::AbstractEvent& e, const JsonValue& v, std::string& error) {
            return Read(v.json, static_cast<Class&>(e).*Member, error);
        };
    }
    return d;
}

template <class> struct GetterTraits;
// Matches const getters without arguments that are not noexcept. decay_t turns a returned const
// std::string& into std::string, as KindOf needs.
template <class C, class R> struct GetterTraits<R (C::*)() const> {
    using Class = C;
    using Type = std::decay_t<R>;
};

// A derived getter, from its member function pointer.
template <auto Getter> FieldDescriptor Derived(const char* name, bool analytics = false) {
    using Class = typename GetterTraits<decltype(Getter)>::Class;
    using Type = typename GetterTraits<decltype(Getter)>::Type;
    // readJson stays null, since a computed value has nothing to assign to.
    FieldDescriptor d{name, KindOf<Type>(), analytics, true, nullptr, nullptr, nullptr};
    d.writeJson = [](const Internal::AbstractEvent& e, std::string& out) {
        Write((static_cast<const Class&>(e).*Getter)(), out);
    };
    d.toText = [](const Internal::AbstractEvent& e, std::string& out) {
        return Text((static_cast<const Class&>(e).*Getter)(), out);
    };
    return d;
}

template <class E> EventDescriptor Describe(std::vector<FieldDescriptor> fields) {
    EventDescriptor d{E::ClassName, false, std::move(fields), nullptr, nullptr};
    // A class that doesn't declare IsAnalyticsEvent keeps the false set above.
    if constexpr (requires { E::IsAnalyticsEvent; }) d.analytics = E::IsAnalyticsEvent;
    d.create = [] { return EventPtr<Internal::AbstractEvent>(New<E>()); };
    // The cast back to E is unchecked, so an event may be raised only through the descriptor of
    // its own class.
    d.raise = [](const EventPtr<Internal::AbstractEvent>& e) {
        E::Invoke(EventPtr<E>(static_cast<E*>(e.get())));
    };
    return d;
}

} // namespace Fields
} // namespace Nimbo
