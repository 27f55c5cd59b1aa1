#pragma once
// Plays when a collection element becomes the featured one.
#include "src/core/events/CollectionElementFeatured.h"
#include "src/feedback/EventAudio.h"

class CollectionElementFeaturedAudio final : public EventAudio<CollectionElementFeatured> {};
