#pragma once
// The frame rate, averaged over the last bufferLength frames, in the label on its object. The
// label's own text at creation is the format, "{0}" standing for the value ("{0} FPS"). The
// average counts every slot of the buffer, so it reads low until the buffer has filled once.
// Sets the application's target frame rate to 60 when created. Allocates only its buffer.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class FPSCounter : public engine::Behaviour {
public:
    int bufferLength = 10;
    std::vector<float> buffer;
    int bufferIndex = 0;
    engine::Ref<engine::Text> text;
    std::string formatString;

    void Awake() override;
    void Update() override;

    // The truncated average of the buffer.
    int Average() const;
};
