#pragma once
#include <cstdint>

namespace engine {

// What a camera clears before it draws. Skybox clears to the background colour here: there is no
// sky shader, and a phone runner's sky is the background.
enum class CameraClearFlags : std::uint8_t { Skybox, SolidColor, Depth, Nothing };

} // namespace engine
