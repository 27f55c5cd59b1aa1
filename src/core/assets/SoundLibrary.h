#pragma once
// The game's sound clips, read by file name from one folder (the build's synthesized sounds) and
// kept for the life of the process: the scene is rebuilt after every level and reads no file again.
// Names come from designer data, so a name that could reach outside the folder is refused. A clip
// that could not be had is remembered too, so its problem is found once and not on every rebuild.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

class SoundLibrary {
public:
    // Forgets every clip found so far.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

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
