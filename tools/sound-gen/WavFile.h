#pragma once
// Writes 16-bit PCM WAV files, all at once: the bytes go to a temporary file beside the target,
// which is then renamed over it, so a build that stops half way never leaves a truncated clip.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

class WavFile {
public:
    static bool Write(const std::string& path, const std::vector<std::int16_t>& interleaved, int channels,
                      int sampleRate, std::string& error);
};

} // namespace soundgen
