#pragma once
// A tween of one value from wherever it stands when the tween starts to a fixed end value, read
// and written through a getter and a setter.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T> class ValueTween : public TweenCore {
public:
    TweenGetter<T> getter;
    TweenSetter<T> setter;
    T startValue{};
    T endValue{};

    void Renew() override { RenewKeepingStorage(*this); }

protected:
    void Startup() override { startValue = getter(); }
    void Render(std::int64_t loopIndex, double inLoop, float fraction, bool callbacks) override;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;
extern template class ValueTween<Quaternion>;

} // namespace engine
