#pragma once
// The "$type" registry: class name -> savable class. A document names each element's class as
// "<ClassName>, StiltRunner"; a name missing here resolves to no class and its element is skipped.
// Every savable class of the catalogue is registered before the first document is read; any other
// class registers itself the first time a set is asked for it.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "src/core/save/DictionarySavable.h"
#include "src/core/save/SavableType.h"
#include "src/core/save/SingleValueSavable.h"

namespace SaveSystem::Internal {

class SavableTypeRegistry {
public:
    // The program's code module, written after the comma of every "$type".
    static constexpr std::string_view ModuleName = "StiltRunner";

    static SavableTypeRegistry& Instance();

    // T's entry, registered on first use.
    template <class T> static const SavableType& Of() {
        static const SavableType& type = Instance().Add<T>();
        return type;
    }

    template <class T> const SavableType& Add() {
        static_assert(std::is_base_of_v<Savable, T> && std::is_default_constructible_v<T>,
                      "a savable class can be constructed without arguments");
        return Add(T::ClassName, typeid(T), &Create<T>, ContentOf<T>());
    }

    // The class a "$type" value names, or nullptr: "<ClassName>, <module>" with our module, or a bare
    // class name.
    const SavableType* Resolve(std::string_view typeName) const;

private:
    SavableTypeRegistry() = default;
    const SavableType& Add(std::string_view name, const std::type_info& type,
                           std::shared_ptr<Savable> (*create)(), SavableContent content);
    const SavableType* FindByName(std::string_view name) const;

    template <class T> static std::shared_ptr<Savable> Create() { return std::make_shared<T>(); }
    template <class T> static constexpr SavableContent ContentOf() {
        if constexpr (std::is_base_of_v<SingleValueSavable<bool>, T>)
            return SavableContent::Bool;
        else if constexpr (std::is_base_of_v<SingleValueSavable<int>, T>)
            return SavableContent::Int;
        else if constexpr (std::is_base_of_v<SingleValueSavable<std::string>, T>)
            return SavableContent::String;
        else if constexpr (std::is_base_of_v<DictionarySavable<std::string, bool>, T>)
            return SavableContent::BoolDictionary;
        else if constexpr (std::is_base_of_v<DictionarySavable<std::string, int>, T>)
            return SavableContent::IntDictionary;
        else if constexpr (std::is_base_of_v<DictionarySavable<std::string, std::string>, T>)
            return SavableContent::StringDictionary;
        else
            static_assert(sizeof(T) == 0,
                          "a savable holds a bool, an int, a string, or a map from string to one");
    }

    std::deque<SavableType> types; // stable addresses: sets keep pointers to entries
};

} // namespace SaveSystem::Internal
