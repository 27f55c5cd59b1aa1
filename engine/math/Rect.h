#pragma once
// Axis-aligned 2D rectangle from a corner (x, y) and a size. Edges are not normalised: a negative
// width puts xMax left of xMin, and such a rect contains nothing.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <iosfwd>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    static constexpr Rect Zero() { return {}; }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }

    // Min edges inclusive, max edges exclusive, so rects that tile a plane never share a point.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // True when the interiors overlap; rects that only touch along an edge do not.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Same, after flipping any negative width or height of either rect.
    constexpr bool Overlaps(const Rect& o, bool allowInverse) const {
        return allowInverse ? Normalized().Overlaps(o.Normalized()) : Overlaps(o);
    }
    constexpr Rect Normalized() const {
        return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()), Mathf::Max(xMin(), xMax()),
                          Mathf::Max(yMin(), yMax()));
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// Readable form for logs and test failures.
std::ostream& operator<<(std::ostream& os, const Rect& value);

} // namespace engine
