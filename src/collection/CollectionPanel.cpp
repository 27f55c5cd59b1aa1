/*
 * Opens, closes and fills the collection screen in answer to events. The first Show hands the
 * collection to each section, and later shows reuse what was filled. Each featured event is passed
 * to the large display, whether or not the panel is open.
 */
#include "src/collection/CollectionPanel.h"

#include "src/collection/Collection.h"
#include "src/collection/CollectionElement.h"
#include "src/collection/CollectionSection.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/events/CollectionPanelRequested.h"

void CollectionPanel::Awake() {
    BackToHomeRequested::AddListener<&CollectionPanel::OnBackToHome>(this);
    CollectionPanelRequested::AddListener<&CollectionPanel::OnRequested>(this);
    CollectionElementFeatured::AddListener<&CollectionPanel::OnFeatured>(this);
    subscribed = true;
    ListenToEscape();
}

void CollectionPanel::OnDestroy() {
    if (subscribed) {
        BackToHomeRequested::RemoveListener<&CollectionPanel::OnBackToHome>(this);
        CollectionPanelRequested::RemoveListener<&CollectionPanel::OnRequested>(this);
        CollectionElementFeatured::RemoveListener<&CollectionPanel::OnFeatured>(this);
        subscribed = false;
    }
    Panel::OnDestroy();
}

void CollectionPanel::Show(bool shouldAnimate) {
    // Before the base Show, so the sections are already filled when the panel starts to appear.
    TryInitialize();
    Panel::Show(shouldAnimate);
}

void CollectionPanel::TryInitialize() {
    if (isInitialized) return;
    InitializeSections();
    isInitialized = true;
}

void CollectionPanel::InitializeSections() {
    // May be nullptr; it is passed on as it is, so a section's Initialize has to accept that.
    const Collection* collection = Collection::Instance();
    for (const engine::Ref<CollectionSection>& section : sections)
        if (CollectionSection* s = section.get()) s->Initialize(collection);
}

void CollectionPanel::OnFeatured(const CollectionElementFeatured& e) {
    // An event whose collectible is gone passes null here, and the display then hides itself.
    if (CollectionElement* display = featuredElement.get()) display->Initialize(e.Collectible.get());
}
