// Each post-processing effect seen in a real frame: the home screen over the track, shot once
// with every effect off and once with the effect alone (--post), with the designer's values of
// design.json. The checks compare the two by regions and say how the effect changed the frame.
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "RunProcess.h"
#include "ScreenshotImage.h"

using testing::Image;
using testing::Rgb;
using testing::RunProcess;
using testing::TempDir;

namespace {

constexpr int Width = 270;
constexpr int Height = 480;

// The home screen one second into a first start, the policy accepted.
Image Shot(const char* post) {
    TempDir dir;
    const std::string script = dir.Write("accept.txt", "0.3 click AcceptButton\n");
    const std::string path = dir.File("shot.png");
    auto result = RunProcess(STILT_RUNNER_EXE,
                             {"--screenshot", path, "--at", "1", "--window", "270x480", "--data-dir",
                              dir.File("data"), "--script", script, std::string("--post=") + post},
                             {}, testing::DrawingChildEnvironment);
    REQUIRE_MESSAGE(result.exitCode == 0, result.err);
    Image image(path);
    REQUIRE(image.pixels);
    REQUIRE(image.width == Width);
    REQUIRE(image.height == Height);
    return image;
}

double Luma(Rgb c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// Mean of `value` over a region given in fractions of the image.
double Mean(const Image& image, double x0, double y0, double x1, double y1,
            const std::function<double(Rgb)>& value) {
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(y0 * Height); y < static_cast<int>(y1 * Height); ++y)
        for (int x = static_cast<int>(x0 * Width); x < static_cast<int>(x1 * Width); ++x, ++count)
            sum += value(image.At(x, y));
    return count ? sum / count : 0;
}

// Share of the pixels whose value differs between the shots by more than `by` (either way).
double Changed(const Image& a, const Image& b, const std::function<double(Rgb)>& value, double by) {
    int count = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            count += std::abs(value(a.At(x, y)) - value(b.At(x, y))) > by;
    return static_cast<double>(count) / (Width * Height);
}

// How much neighbouring pixels differ, over the whole frame: edges and detail.
double Detail(const Image& image) {
    double sum = 0;
    for (int y = 0; y + 1 < Height; ++y)
        for (int x = 0; x + 1 < Width; ++x)
            sum += std::abs(Luma(image.At(x, y)) - Luma(image.At(x + 1, y))) +
                   std::abs(Luma(image.At(x, y)) - Luma(image.At(x, y + 1)));
    return sum / (Width * Height);
}

double Saturation(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

const auto Red = [](Rgb c) { return static_cast<double>(c.r); };
const auto Green = [](Rgb c) { return static_cast<double>(c.g); };
const auto Blue = [](Rgb c) { return static_cast<double>(c.b); };

} // namespace

TEST_CASE("screenshots: bloom brightens the pixels around bright ones and darkens none") {
    Image plain = Shot("none"), bloom = Shot("USE_BLOOM");
    // Bright pixels of the plain frame, counted in a summed-area table for "any within reach".
    std::vector<int> bright(static_cast<std::size_t>((Width + 1) * (Height + 1)), 0);
    auto at = [&](int x, int y) -> int& { return bright[static_cast<std::size_t>(y * (Width + 1) + x)]; };
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            at(x + 1, y + 1) = (Luma(plain.At(x, y)) > 200) + at(x, y + 1) + at(x + 1, y) - at(x, y);
    constexpr int Reach = 24;
    int brightened = 0, nearBright = 0, darkened = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            double gain = Luma(bloom.At(x, y)) - Luma(plain.At(x, y));
            darkened += gain < -3;
            if (gain <= 6) continue;
            ++brightened;
            int x0 = std::max(0, x - Reach), y0 = std::max(0, y - Reach);
            int x1 = std::min(Width, x + Reach + 1), y1 = std::min(Height, y + Reach + 1);
            nearBright += at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) > 0;
        }
    CHECK(brightened > Width * Height / 50);
    CHECK(nearBright > brightened * 9 / 10);
    CHECK(darkened < Width * Height / 1000);
}

TEST_CASE("screenshots: the vignette darkens the corners and leaves the middle as it was") {
    Image plain = Shot("none"), vignette = Shot("USE_VIGNETTE");
    struct Region {
        const char* where;
        double x0, y0, x1, y1;
    };
    // Corners without UI: the sky at the top left, the track's edges at the bottom.
    for (Region r : {Region{"top left", 0, 0, 0.12, 0.08}, Region{"bottom left", 0, 0.93, 0.12, 1},
                     Region{"bottom right", 0.88, 0.93, 1, 1}}) {
        CAPTURE(r.where);
        CHECK(Mean(vignette, r.x0, r.y0, r.x1, r.y1, Luma) < Mean(plain, r.x0, r.y0, r.x1, r.y1, Luma) - 20);
    }
    CHECK(Mean(vignette, 0.4, 0.45, 0.6, 0.55, Luma) ==
          doctest::Approx(Mean(plain, 0.4, 0.45, 0.6, 0.55, Luma)).epsilon(0.01));
}

TEST_CASE("screenshots: the blur softens every edge and keeps the colours") {
    Image plain = Shot("none"), blur = Shot("BLUR");
    // The UI is drawn after the pass and stays sharp: the scene's detail alone drops this much.
    CHECK(Detail(blur) < Detail(plain) * 0.8);
    CHECK(Mean(blur, 0, 0, 1, 1, Luma) == doctest::Approx(Mean(plain, 0, 0, 1, 1, Luma)).epsilon(0.03));
}

TEST_CASE("screenshots: chromatic aberration moves red and blue apart towards the edges, never green") {
    Image plain = Shot("none"), fringes = Shot("USE_ABERRATION");
    CHECK(Changed(plain, fringes, Green, 2) == 0);
    CHECK(Changed(plain, fringes, Red, 12) + Changed(plain, fringes, Blue, 12) > 0.005);
    // The middle of the screen barely moves.
    auto middleShift = [&](const Image& image) { return Mean(image, 0.45, 0.45, 0.55, 0.55, Red); };
    CHECK(middleShift(fringes) == doctest::Approx(middleShift(plain)).epsilon(0.02));
}

TEST_CASE("screenshots: the colour adjustment makes the scene more colourful") {
    Image plain = Shot("none"), adjusted = Shot("USE_ADJUSTMENTS");
    // The track and the sky on the right, under no UI (the social buttons are on the left).
    CHECK(Mean(adjusted, 0.75, 0.2, 1, 0.6, Saturation) > Mean(plain, 0.75, 0.2, 1, 0.6, Saturation) + 5);
}

TEST_CASE("screenshots: grain speckles the flat sky and darkens it a little") {
    Image plain = Shot("none"), grain = Shot("USE_GRAIN");
    auto speckle = [](const Image& image) {
        double sum = 0;
        for (int y = 0; y < Height / 12; ++y)
            for (int x = 0; x + 1 < Width / 8; ++x)
                sum += std::abs(Luma(image.At(x, y)) - Luma(image.At(x + 1, y)));
        return sum;
    };
    CHECK(speckle(grain) > speckle(plain) * 4 + 100);
    CHECK(Mean(grain, 0, 0, 0.12, 0.08, Luma) < Mean(plain, 0, 0, 0.12, 0.08, Luma));
}

TEST_CASE("screenshots: the depth outline draws its colour along silhouettes and not across flat sky") {
    Image plain = Shot("none"), outline = Shot("USE_SCREEN_OUTLINE");
    // The outline colour of design.json: a dark violet.
    const Rgb ink{26, 13, 51};
    CHECK(outline.Share(0, 0.15, 1, 0.9, ink) > plain.Share(0, 0.15, 1, 0.9, ink) + 0.01);
    // The empty sky has no edge in it.
    CHECK(Changed(plain, outline, Luma, 3) > 0.01);
    CHECK(outline.Share(0, 0, 0.12, 0.08, ink) == 0);
}
