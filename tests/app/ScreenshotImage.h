#pragma once
// A screenshot the game wrote, decoded, and read by colour regions with a tolerance: backends
// differ in a few edge pixels, never in what is where. Rows run from the top.
// The decoder is compiled once, by the GL tests.
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace testing {

struct Rgb {
    int r, g, b;
};

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};

    explicit Image(const std::string& path) {
        int channels = 0;
        pixels.reset(stbi_load(path.c_str(), &width, &height, &channels, 3));
    }
    Rgb At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // Share of the pixels of a region (fractions of the image) that are near the colour.
    double Share(double x0, double y0, double x1, double y1, Rgb colour, int tolerance = 40) const {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                Rgb c = At(x, y);
                ++total;
                if (std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) <=
                    tolerance)
                    ++hits;
            }
        return total ? static_cast<double>(hits) / total : 0;
    }
};

} // namespace testing
