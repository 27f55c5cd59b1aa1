#pragma once
// Thrown when a call is not valid in the state the program is in, for example a singleton
// lookup that finds more than one candidate.
#include <stdexcept>
#include <string>

class InvalidOperationError : public std::logic_error {
public:
    InvalidOperationError() : std::logic_error("operation is not valid in the current state") {}
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};
