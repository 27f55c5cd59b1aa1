#pragma once
// The preview generator of the game scene, after the characters exist (it pictures the
// collection's collectibles when the scene starts):
//
//   CollectionPreviewGenerator   far below the track, hidden once the pictures are made
//     Content                    the model being pictured stands here, turned to the camera
//     PreviewCamera              Camera (disabled; rendered by the generator), narrow field of
//                                view on a standing model's whole body, on the side the sun
//                                lights, clearing to transparent so the pictures sit on any card
namespace stilt {

void BuildCollectionPreviews();

} // namespace stilt
