/*
 * The pool starts the copy first, then the picture is set on what it returned.
 */
#include "src/ui/meta/FeedbackImage.h"

engine::Image* FeedbackImage::Show(engine::Texture* sprite, const engine::Vector3& worldPosition) {
    engine::Image* image = FeedbackGraphic<engine::Image>::Show(worldPosition);
    if (image) image->texture = sprite;
    return image;
}
