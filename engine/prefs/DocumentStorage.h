#pragma once
// Where whole text documents are kept by name, each replaced at once or not at all, as the
// browser's localStorage keeps its items: a reader never sees half of a write.
#include <string>
#include <string_view>

namespace engine {

class DocumentStorage {
public:
    enum class Status {
        Ok,
        Missing, // nothing is stored under the name
        Full,    // the storage is out of room (a quota)
        Refused  // the storage cannot be used at all (private mode, switched off)
    };

    virtual ~DocumentStorage() = default;
    virtual Status Read(std::string_view name, std::string& text) = 0;
    virtual Status Write(std::string_view name, std::string_view text) = 0;
    // What the storage is called in messages ("localStorage").
    virtual std::string_view Description() const = 0;
};

} // namespace engine
