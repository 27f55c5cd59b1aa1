#pragma once
// The shaders the GL backend draws with, by name: the built-in ones ("Lit", "Unlit", "Particles",
// "Text", and the internal copy and shadow-depth programs) and any the game registers. Each
// shader compiles lazily into variants: one per combination of the keywords its sources test
// (#ifdef / #ifndef / defined()) that are on, and per pass index (the sources see `#define PASS n`).
// Internal to the GL backend.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlProgram.h"

namespace engine {

class GlShaderLibrary {
public:
    enum class Cull : std::uint8_t { Off, Back };

    struct Entry {
        std::string name;
        std::string vertex;
        std::string fragment;
        // Property ids of the keywords the sources test, in bit order (at most 48).
        std::vector<int> keywords;
        bool castsShadows = false;
        Cull cull = Cull::Back;
        // Drawn with the full-screen triangle (blits); registered without a vertex stage.
        bool fullscreen = false;
        std::unordered_map<std::uint64_t, std::unique_ptr<GlProgram>> variants;
        bool failureReported = false;
    };

    static constexpr int Lit = 0;
    static constexpr int Unlit = 1;
    static constexpr int Particles = 2;
    static constexpr int Text = 3;
    static constexpr int Copy = 4;
    static constexpr int ShadowDepth = 5;
    static constexpr int BuiltinCount = 6;

    GlShaderLibrary();

    // By exact name, then by the few common aliases ("Standard" is Lit; "Sprite", "UI" and
    // "Transparent" are Unlit); -1 when unknown.
    int Find(std::string_view name) const;
    // Adds a shader, or replaces the one of that name (dropping its compiled variants). An empty
    // vertex source makes a full-screen shader. Returns its index.
    int Add(std::string_view name, std::string vertex, std::string fragment);
    const Entry& entry(int index) const { return entries[static_cast<std::size_t>(index)]; }
    int count() const { return static_cast<int>(entries.size()); }

    // The program of one variant, compiled on first use; null when it does not compile (logged
    // once per shader, and written to `error` when given).
    GlProgram* Program(int shader, std::uint64_t keywordMask, int pass, std::string* error = nullptr);
    // Forgets every compiled program (the context is going away).
    void Clear();

    // The keywords a source tests, as property ids.
    static std::vector<int> ScanKeywords(std::string_view source);

private:
    std::vector<Entry> entries;
};

} // namespace engine
