#pragma once
// One column of the translation tables: the language's name as the header row writes it and its
// terms by key.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Localization::Internal {

// Lets lookups by string_view find std::string keys without building a string.
struct TermKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

class Language {
public:
    using TermMap = std::unordered_map<std::string, std::string, TermKeyHash, std::equal_to<>>;

    explicit Language(std::string name) : Name(std::move(name)) {}

    std::string Name;
    TermMap Terms;
};

} // namespace Localization::Internal
