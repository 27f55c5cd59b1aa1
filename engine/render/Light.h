#pragma once
// A directional light: it shines along its object's forward axis. The first enabled one lights
// the scene; the others are kept for later use and ignored.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LightType : std::uint8_t { Directional };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;

    Vector3 direction() const;

    // The light that lights the scene, or null.
    static Light* Main();
    static const std::vector<Light*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

private:
    bool listed = false;
};

} // namespace engine
