#pragma once
// The collection screen: one section per kind of collectible and the large display of the
// featured one. Opened by CollectionPanelRequested, closed by BackToHomeRequested or the back key;
// the sections are filled on the first show of each scene load.
#include <vector>

#include "engine/core/Object.h"
#include "src/ui/panels/Panel.h"

class BackToHomeRequested;
class CollectionElement;
class CollectionElementFeatured;
class CollectionPanelRequested;
class CollectionSection;

class CollectionPanel : public Panel {
public:
    // Designer data.
    std::vector<engine::Ref<CollectionSection>> sections;
    engine::Ref<CollectionElement> featuredElement;

    bool isInitialized = false;

    void Awake() override;
    void OnDestroy() override;
    void Show(bool shouldAnimate) override;

    void TryInitialize();
    void InitializeSections();

private:
    void OnBackToHome(const BackToHomeRequested&) { Hide(true); }
    void OnRequested(const CollectionPanelRequested&) { Show(true); }
    void OnFeatured(const CollectionElementFeatured& e);

    bool subscribed = false;
};
