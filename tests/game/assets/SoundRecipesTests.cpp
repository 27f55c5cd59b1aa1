/*
 * Makes each recipe's clip in memory and compares it with the WAV file of the same name in the
 * build's sound folder.
 */
#include <doctest/doctest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "src/core/assets/SoundRecipes.h"

// The desktop plays the tool's files and the browser the recipes themselves: they must never drift.
TEST_CASE("every recipe makes, sample for sample, the clip the build's tool wrote") {
    for (const SoundRecipes::Recipe& recipe : SoundRecipes::All()) {
        CAPTURE(recipe.name);
        SoundRecipes::Clip clip;
        std::string error;
        REQUIRE_MESSAGE(SoundRecipes::Make(recipe, clip, error), error);
        auto file = engine::AudioClip::LoadWav(std::string(STILT_SOUNDS_DIR) + "/" + recipe.name + ".wav");
        // Stops on a file that did not load, because the checks below dereference it.
        REQUIRE(file);
        CHECK(file->channels() == clip.channels);
        CHECK(file->frequency() == clip.sampleRate);
        CHECK(file->pcm() == clip.pcm);
        CHECK(clip.peak <= SoundRecipes::PeakLimit);
        // Compares addresses, so two recipes with the same name would fail here.
        CHECK(SoundRecipes::Find(recipe.name) == &recipe);
    }
    // Recipe names carry no extension; ".wav" is added only for the file.
    CHECK_FALSE(SoundRecipes::Find("coin.wav"));
    CHECK_FALSE(SoundRecipes::Find(""));
}
