#pragma once
// Easing functions: map the linear progress of a tween (0..1) to the progress of its value.
// Every ease returns exactly 0 at 0 and exactly 1 at 1, so a finished tween lands on its end value.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

struct Easing {
    // How far the Back eases swing past their ends (about 10%).
    static constexpr float DefaultOvershoot = 1.70158f;

    // `t` is clamped to [0, 1]; `overshoot` only shapes the Back eases.
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
};

} // namespace engine
