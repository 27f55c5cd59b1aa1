#pragma once
// Opens the terms of use's page.
#include "src/ui/meta/LinkButton.h"

class TermsButton : public LinkButton {
public:
    engine::Ref<StringVariable> termsUrl;

protected:
    const StringVariable* Address() const override { return termsUrl.get(); }
};
