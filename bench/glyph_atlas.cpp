// Loading the glyph atlases baked at build time, as a renderer does at start (the metrics parsed,
// the pixels read), and a line measured from them.
#include "engine/render/GlyphAtlas.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path Atlas(const char* name) {
    return std::filesystem::path(STILT_FONTS_DIR) / (std::string(name) + ".glyphs");
}

void BM_LoadBothAtlases(benchmark::State& state) {
    for (auto _ : state) {
        auto ui = engine::GlyphAtlas::Load(Atlas("ui"));
        auto label = engine::GlyphAtlas::Load(Atlas("label"));
        if (!ui || !label) state.SkipWithError("the atlases are not built");
        benchmark::DoNotOptimize(ui);
        benchmark::DoNotOptimize(label);
    }
}
BENCHMARK(BM_LoadBothAtlases)->Unit(benchmark::kMicrosecond);

void BM_LineWidth(benchmark::State& state) {
    auto ui = engine::GlyphAtlas::Load(Atlas("ui"));
    if (!ui) {
        state.SkipWithError("the atlas is not built");
        return;
    }
    const std::string line = "Bitte lies und akzeptiere unsere Datenschutzerklärung, プライバシーポリシー";
    for (auto _ : state)
        benchmark::DoNotOptimize(ui->LineWidth(line));
}
BENCHMARK(BM_LineWidth);

} // namespace

BENCHMARK_MAIN();
