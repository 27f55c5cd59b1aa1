#pragma once
// The game's sound clips by file name, kept for the life of the process: the scene is rebuilt after
// every level and makes no clip again. They come either from one folder (the WAV files the build
// synthesized, on the desktop and headless) or straight from the recipes the build's files are made
// of (the browser, which so downloads no sound). Names come from designer data, so a name that
// could reach outside the folder is refused. A clip that could not be had is remembered too, so its
// problem is found once and not on every rebuild.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

class SoundLibrary {
public:
    // Forgets every clip found so far.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();
    // Clips are synthesized from SoundRecipes in memory instead ("coin.wav" is the recipe "coin").
    // Forgets every clip found so far.
    static void UseRecipes();

    // The long clips (the loops) take a while to synthesize: a caller that must not wait asks
    // whether some are still to make, and makes them one at a time, between frames. With a folder
    // nothing is ever pending.
    static bool LongClipsPending();
    // Makes the next long clip still to make, if any.
    static void MakeNextLongClip();

    // The clip, or null with problem saying why (refused name, missing or unreadable file). With no
    // folder set (tests, tools) every clip is null and problem empty: that is said once, here.
    static engine::AudioClipHandle Find(std::string_view fileName, std::string& problem);
    // The same for a caller that has no use for the reason.
    static engine::AudioClipHandle Find(std::string_view fileName);
    // The same for a caller with nobody else to tell: a clip that cannot be had is one warning from
    // `who` naming it and why, the first time it is asked for (per folder), and silence after.
    static engine::AudioClipHandle FindOrWarn(std::string_view fileName, std::string_view who);

    static void Clear();
};
