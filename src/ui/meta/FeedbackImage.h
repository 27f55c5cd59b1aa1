/*
 * Gives the image pool a Show that takes the picture, hiding the inherited one without it.
 */
#pragma once
// Floating pictures.
#include "engine/ui/Image.h"
#include "src/ui/meta/FeedbackGraphic.h"

namespace engine {
class Texture;
}

class FeedbackImage : public FeedbackGraphic<engine::Image> {
public:
    engine::Image* Show(engine::Texture* sprite, const engine::Vector3& worldPosition);
};
