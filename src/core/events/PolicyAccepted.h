#pragma once
// The player accepted the privacy policy.
#include "src/core/events/Event.h"

class PolicyAccepted : public Nimbo::Event<PolicyAccepted> {
public:
    static constexpr const char* ClassName = "PolicyAccepted";
    PolicyAccepted() = default;
};
