#pragma once
// The address of an analytics collector: an absolute http or https URL with a host, in plain
// ASCII without blanks. The address may carry a secret (a user and password, or a key in its
// query), so logs and messages only ever show Redacted(): scheme, host, port and path.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CollectorUrl {
public:
    static constexpr std::size_t MaxLength = 4096;

    // nullopt with `error` saying what is wrong (without repeating the address).
    static std::optional<CollectorUrl> Parse(std::string_view text, std::string& error);

    const std::string& full() const { return address; }
    const std::string& redacted() const { return shown; }

private:
    std::string address;
    std::string shown;
};

} // namespace engine
