/*
 * Converts colours between RGB and HSV, parses hex text and prints colours. Both HSV directions
 * split the hue circle into six sectors, so hue is divided by 6 one way and multiplied by 6 the
 * other. FromHex wraps TryParseHex, which reads two digits at a time through HexByte.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <ostream>

namespace engine {

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float maxC = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    float minC = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = maxC - minC;
    v = maxC;
    // Greys and black have no hue, and returning here keeps zero out of the divisions below.
    if (delta <= 0.0f || maxC <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / maxC;
    float sector;
    if (maxC == rgb.r)
        sector = (rgb.g - rgb.b) / delta; // between yellow and magenta
    else if (maxC == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / delta; // between cyan and yellow
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta; // between magenta and cyan
    // The red branch can go negative: magenta (1, 0, 1) gives -1, and -1/6 wraps to about 0.833.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    float hue = Mathf::Repeat(h, 1.0f) * 6.0f;
    int sector = Mathf::Clamp(static_cast<int>(std::floor(hue)), 0, 5);
    // Position inside the sector. With h = 0.25 and s = v = 1, hue is 1.5, so sector 1 with f =
    // 0.5, q = 0.5 and p = 0 gives (0.5, 1, 0).
    float f = hue - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (sector) {
    case 0:
        c = {v, t, p, 1};
        break;
    case 1:
        c = {q, v, p, 1};
        break;
    case 2:
        c = {p, v, t, 1};
        break;
    case 3:
        c = {p, q, v, 1};
        break;
    case 4:
        c = {t, p, v, 1};
        break;
    default:
        c = {v, p, q, 1};
        break;
    }
    if (!hdr) c = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), 1};
    return c;
}

namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Reads two characters from at, so the caller must check the length first; "80" gives 128/255.
bool HexByte(std::string_view text, size_t at, float& out) {
    int hi = HexDigit(text[at]), lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<float>(hi * 16 + lo) / 255.0f;
    return true;
}

} // namespace

bool Color::TryParseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Parsing into a local leaves out untouched on failure, and six digits keep the default alpha
    // of 1.
    Color c;
    if (!HexByte(text, 0, c.r) || !HexByte(text, 2, c.g) || !HexByte(text, 4, c.b)) return false;
    if (text.size() == 8 && !HexByte(text, 6, c.a)) return false;
    out = c;
    return true;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    Color c;
    if (!TryParseHex(text, c)) return std::nullopt;
    return c;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

} // namespace engine
