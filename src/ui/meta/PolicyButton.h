#pragma once
// Opens the privacy policy's page.
#include "src/ui/meta/LinkButton.h"

class PolicyButton : public LinkButton {
public:
    engine::Ref<StringVariable> policyUrl;

protected:
    const StringVariable* Address() const override { return policyUrl.get(); }
};
