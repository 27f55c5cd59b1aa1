// sound-gen OUTDIR: synthesizes the game's sound clips (src/core/assets/SoundRecipes) as 16-bit WAV
// files into OUTDIR, then writes OUTDIR/sounds.txt with one line per clip: name, seconds, channels,
// peak in dBFS. The build runs it into <build>/sounds/ for the desktop and headless game; nothing it
// makes is committed. It fails rather than write a clip that clips or is silent.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "src/core/assets/SoundRecipes.h"
#include "tools/sound-gen/WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound-gen OUTDIR\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (!std::filesystem::is_directory(out)) {
        std::fprintf(stderr, "sound-gen: %s: cannot create the folder\n", out.c_str());
        return 1;
    }
    std::string index;
    for (const SoundRecipes::Recipe& recipe : SoundRecipes::All()) {
        SoundRecipes::Clip clip;
        std::string error;
        if (!SoundRecipes::Make(recipe, clip, error) ||
            !soundgen::WavFile::Write((out / (std::string(recipe.name) + ".wav")).string(), clip.pcm,
                                      clip.channels, clip.sampleRate, error)) {
            std::fprintf(stderr, "sound-gen: %s\n", error.c_str());
            return 1;
        }
        char line[128];
        std::snprintf(line, sizeof line, "%s %.3f %d %.1f\n", recipe.name, clip.seconds(), clip.channels,
                      20.0 * std::log10(std::max(clip.peak, 1e-6f)));
        index += line;
    }
    // Written last: the build treats it as the mark that every clip is there.
    std::ofstream list(out / "sounds.txt", std::ios::trunc);
    list << index;
    if (!list.flush()) {
        std::fprintf(stderr, "sound-gen: %s: cannot write\n", (out / "sounds.txt").c_str());
        return 1;
    }
    std::fputs(index.c_str(), stdout);
    return 0;
}
