#pragma once
// What the save system knows of one savable class: the name its documents use, how to make a
// fresh one, and which kind of content it holds.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

class Savable;

namespace SaveSystem::Internal {

enum class SavableContent { Bool, Int, String, BoolDictionary, IntDictionary, StringDictionary };

struct SavableType {
    std::string_view name;
    const std::type_info* type;
    std::shared_ptr<Savable> (*create)();
    SavableContent content;
    // The "$type" member's value: "<name>, <module>".
    std::string typeName;
};

} // namespace SaveSystem::Internal
