#pragma once
// The collection screen is asked to open.
#include "src/core/events/Event.h"

class CollectionPanelRequested : public Nimbo::Event<CollectionPanelRequested> {
public:
    static constexpr const char* ClassName = "CollectionPanelRequested";
    static constexpr bool IsAnalyticsEvent = true;
    CollectionPanelRequested() = default;
};
