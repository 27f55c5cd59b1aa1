#include "src/scene/UiSprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace stilt {
namespace {

using engine::Color;
using engine::Vector2;

// Shapes are painted at half their size in canvas units: crisp on the 540-pixel-wide phone and
// soft only by a pixel at full resolution, at a quarter of the memory.
constexpr float PaintScale = 0.5f;
constexpr int IconSize = 96;

const Color Ink{0.12f, 0.16f, 0.27f, 1};
const Color Shade{0.74f, 0.74f, 0.78f, 1};

// Signed distances in pixels from the shape's edge: negative inside.
float RoundedBox(Vector2 p, Vector2 half, float radius) {
    Vector2 q{std::fabs(p.x) - half.x + radius, std::fabs(p.y) - half.y + radius};
    Vector2 outside{engine::Mathf::Max(q.x, 0.0f), engine::Mathf::Max(q.y, 0.0f)};
    return outside.Magnitude() + engine::Mathf::Min(engine::Mathf::Max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float thickness) {
    Vector2 pa = p - a, ba = b - a;
    float h = engine::Mathf::Clamp01(Vector2::Dot(pa, ba) / Vector2::Dot(ba, ba));
    return (pa - ba * h).Magnitude() - thickness;
}

// How much of a pixel a shape at distance d covers (one pixel of smoothing).
float Coverage(float d) {
    return engine::Mathf::Clamp01(0.5f - d);
}

// Paints layer over layer: each layer is a distance function and its colour.
struct Layer {
    std::function<float(Vector2)> distance;
    Color color;
};

std::unique_ptr<engine::Texture2D> Paint(int width, int height, std::initializer_list<Layer> layers) {
    auto texture = std::make_unique<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Vector2 p{x + 0.5f - width * 0.5f, y + 0.5f - height * 0.5f};
            Color out{0, 0, 0, 0};
            for (const Layer& layer : layers) {
                float a = Coverage(layer.distance(p)) * layer.color.a;
                if (a <= 0) continue;
                // Straight alpha "over": the colour is weighted by what each layer adds.
                float total = a + out.a * (1 - a);
                auto mix = [&](float top, float bottom) {
                    return (top * a + bottom * out.a * (1 - a)) / total;
                };
                out = Color{mix(layer.color.r, out.r), mix(layer.color.g, out.g), mix(layer.color.b, out.b),
                            total};
            }
            texture->SetPixel(x, y, out);
        }
    texture->Apply();
    return texture;
}

// Every shape is painted once; the textures live as long as the process, past every scene.
engine::Texture* Cached(const std::string& key,
                        const std::function<std::unique_ptr<engine::Texture2D>()>& paint) {
    static std::map<std::string, std::unique_ptr<engine::Texture2D>> shapes;
    auto& slot = shapes[key];
    if (!slot) {
        slot = paint();
        slot->name = key;
    }
    return slot.get();
}

int Painted(int units) {
    return engine::Mathf::Max(2, static_cast<int>(std::lround(units * PaintScale)));
}

Layer Disc(float radius, Color color) {
    return {[radius](Vector2 p) { return p.Magnitude() - radius; }, color};
}

Layer DiscAt(Vector2 centre, float radius, Color color) {
    return {[=](Vector2 p) { return (p - centre).Magnitude() - radius; }, color};
}

// A band of a ring around the centre, within `halfAngle` radians either side of +x.
float Arc(Vector2 p, float radius, float halfAngle, float thickness) {
    const float angle = std::fabs(std::atan2(p.y, p.x));
    if (angle <= halfAngle) return std::fabs(p.Magnitude() - radius) - thickness;
    Vector2 end{radius * std::cos(halfAngle), radius * std::sin(halfAngle) * (p.y < 0 ? -1.0f : 1.0f)};
    return (p - end).Magnitude() - thickness;
}

const Color BadgeMusic{0.49f, 0.23f, 0.93f, 1};      // berry
const Color BadgeSound{0.15f, 0.39f, 0.92f, 1};      // link blue
const Color BadgeVibrations{0.98f, 0.45f, 0.09f, 1}; // orange
const Color TrackOff{0.8f, 0.84f, 0.88f, 1};
const Color TrackOn{0.13f, 0.77f, 0.37f, 1}; // go green
const Color KnobShadow{0, 0, 0, 0.18f};

// A coloured round badge carrying a white glyph.
std::unique_ptr<engine::Texture2D> Badge(Color color, std::function<float(Vector2)> glyph) {
    const float s = IconSize;
    return Paint(IconSize, IconSize, {Disc(s * 0.5f - 1, color), {std::move(glyph), Color::White()}});
}

// A switch of 2:1.1, its knob at the left (off) or the right (on).
std::unique_ptr<engine::Texture2D> Switch(bool on) {
    const int w = Painted(200), h = Painted(110);
    const Vector2 half{w * 0.5f - 1, h * 0.5f - 1};
    const float knob = h * 0.5f - 5;
    const Vector2 centre{(on ? 1.0f : -1.0f) * (half.x - half.y), 0};
    return Paint(w, h,
                 {{[=](Vector2 p) { return RoundedBox(p, half, half.y); }, on ? TrackOn : TrackOff},
                  DiscAt(centre + Vector2{0, -1.5f}, knob, KnobShadow),
                  DiscAt(centre, knob, Color::White())});
}

} // namespace

engine::Texture* UiSprites::RoundedRect(int width, int height, int radius, bool lip) {
    std::string key = "ui/rounded/" + std::to_string(width) + "x" + std::to_string(height) + "/" +
                      std::to_string(radius) + (lip ? "/lip" : "");
    return Cached(key, [=] {
        const int w = Painted(width), h = Painted(height);
        const float r = engine::Mathf::Min(radius * PaintScale, engine::Mathf::Min(w, h) * 0.5f - 1);
        const Vector2 half{w * 0.5f - 1, h * 0.5f - 1};
        if (!lip) return Paint(w, h, {{[=](Vector2 p) { return RoundedBox(p, half, r); }, Color::White()}});
        // The face sits on a darker copy of itself, raised by a tenth of the height.
        const float raise = h * 0.1f;
        const Vector2 faceHalf{half.x, half.y - raise * 0.5f};
        return Paint(w, h,
                     {{[=](Vector2 p) { return RoundedBox(p, half, r); }, Shade},
                      {[=](Vector2 p) {
                           return RoundedBox(p - Vector2{0, raise * 0.5f}, faceHalf, r);
                       },
                       Color::White()}});
    });
}

engine::Texture* UiSprites::BackButton() {
    return Cached("ui/back", [] {
        const float s = IconSize;
        return Paint(IconSize, IconSize,
                     {Disc(s * 0.5f - 1, Color::White()),
                      {[=](Vector2 p) {
                           Vector2 tip{-s * 0.12f, 0}, top{s * 0.08f, s * 0.2f}, bottom{s * 0.08f, -s * 0.2f};
                           return engine::Mathf::Min(Segment(p, tip, top, s * 0.055f),
                                                     Segment(p, tip, bottom, s * 0.055f));
                       },
                       Ink}});
    });
}

engine::Texture* UiSprites::SettingsButton() {
    return Cached("ui/settings", [] {
        const float s = IconSize;
        auto gear = [=](Vector2 p) {
            const float angle = std::atan2(p.y, p.x);
            // Eight teeth: the rim grows where the cosine of eight times the angle is high.
            const float tooth = engine::Mathf::Clamp01((std::cos(angle * 8) - 0.1f) * 3.0f) * s * 0.08f;
            return p.Magnitude() - (s * 0.2f + tooth);
        };
        return Paint(IconSize, IconSize,
                     {Disc(s * 0.5f - 1, Color::White()), {gear, Ink}, Disc(s * 0.085f, Color::White())});
    });
}

engine::Texture* UiSprites::CollectionButton() {
    return Cached("ui/collection", [] {
        const float s = IconSize, cell = s * 0.1f, gap = s * 0.125f;
        auto grid = [=](Vector2 p) {
            Vector2 q{std::fabs(p.x) - gap, std::fabs(p.y) - gap};
            return RoundedBox(q, {cell, cell}, s * 0.03f);
        };
        return Paint(IconSize, IconSize, {Disc(s * 0.5f - 1, Color::White()), {grid, Ink}});
    });
}

engine::Texture* UiSprites::Coin() {
    return Cached("ui/coin", [] {
        const float s = IconSize;
        return Paint(
            IconSize, IconSize,
            {Disc(s * 0.5f - 1, Color{0.88f, 0.55f, 0.05f, 1}), Disc(s * 0.42f, Color{1, 0.78f, 0.16f, 1}),
             Disc(s * 0.27f, Color{0.95f, 0.64f, 0.08f, 1}), Disc(s * 0.2f, Color{1, 0.84f, 0.3f, 1})});
    });
}

engine::Texture* UiSprites::MusicBadge() {
    return Cached("ui/badge/music", [] {
        const float s = IconSize;
        // Two beamed eighth notes: slanted heads, stems, a beam.
        auto notes = [=](Vector2 p) {
            auto head = [&](Vector2 c) {
                Vector2 q = p - c;
                Vector2 r{(q.x * 0.94f + q.y * 0.34f) / 1.3f, -q.x * 0.34f + q.y * 0.94f};
                return r.Magnitude() - s * 0.075f;
            };
            const Vector2 left{-s * 0.13f, -s * 0.16f}, right{s * 0.15f, -s * 0.11f};
            const float stemX = s * 0.085f;
            float d = engine::Mathf::Min(head(left), head(right));
            d = engine::Mathf::Min(
                d, Segment(p, left + Vector2{stemX, 0}, {left.x + stemX, s * 0.2f}, s * 0.025f));
            d = engine::Mathf::Min(
                d, Segment(p, right + Vector2{stemX, 0}, {right.x + stemX, s * 0.25f}, s * 0.025f));
            return engine::Mathf::Min(
                d, Segment(p, {left.x + stemX, s * 0.2f}, {right.x + stemX, s * 0.25f}, s * 0.045f));
        };
        return Badge(BadgeMusic, notes);
    });
}

engine::Texture* UiSprites::SoundBadge() {
    return Cached("ui/badge/sound", [] {
        const float s = IconSize;
        // A speaker cone and two waves.
        auto speaker = [=](Vector2 p) {
            const Vector2 q = p - Vector2{-s * 0.14f, 0};
            float body = RoundedBox(q - Vector2{-s * 0.06f, 0}, {s * 0.06f, s * 0.075f}, s * 0.015f);
            // The cone widens to the right: its half height grows with x.
            float t = engine::Mathf::Clamp01((q.x + s * 0.02f) / (s * 0.14f));
            float coneHalf = s * (0.075f + 0.1f * t);
            float cone = engine::Mathf::Max(std::fabs(q.y) - coneHalf,
                                            engine::Mathf::Max(-s * 0.02f - q.x, q.x - s * 0.12f));
            float d = engine::Mathf::Min(body, cone);
            const Vector2 w = p - Vector2{-s * 0.04f, 0};
            d = engine::Mathf::Min(d, Arc(w, s * 0.17f, 0.75f, s * 0.03f));
            return engine::Mathf::Min(d, Arc(w, s * 0.28f, 0.75f, s * 0.03f));
        };
        return Badge(BadgeSound, speaker);
    });
}

engine::Texture* UiSprites::VibrationsBadge() {
    return Cached("ui/badge/vibrations", [] {
        const float s = IconSize;
        // A phone outline with its screen, and a buzz on either side.
        auto phone = [=](Vector2 p) {
            float outer = RoundedBox(p, {s * 0.11f, s * 0.2f}, s * 0.04f);
            float d = std::fabs(outer + s * 0.015f) - s * 0.02f;
            for (float side : {-1.0f, 1.0f}) {
                const float x = side * s * 0.2f;
                d = engine::Mathf::Min(
                    d, Segment(p, {x, -s * 0.1f}, {x + side * s * 0.04f, -s * 0.04f}, s * 0.022f));
                d = engine::Mathf::Min(
                    d, Segment(p, {x + side * s * 0.04f, -s * 0.04f}, {x, s * 0.02f}, s * 0.022f));
                d = engine::Mathf::Min(
                    d, Segment(p, {x, s * 0.02f}, {x + side * s * 0.04f, s * 0.08f}, s * 0.022f));
            }
            return d;
        };
        return Badge(BadgeVibrations, phone);
    });
}

engine::Texture* UiSprites::SwitchOff() {
    return Cached("ui/switch/off", [] { return Switch(false); });
}

engine::Texture* UiSprites::SwitchOn() {
    return Cached("ui/switch/on", [] { return Switch(true); });
}

} // namespace stilt
