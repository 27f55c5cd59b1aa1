/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and only then
 * touches the disk. The Put helpers append to one byte vector, so the order of the calls is the
 * file layout.
 */
#include "tools/sound-gen/WavFile.h"

#include <cstdio>
#include <filesystem>

namespace soundgen {
namespace {

// Low byte first, as WAV requires on any host: 0x1234 is stored as 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool WavFile::Write(const std::string& path, const std::vector<std::int16_t>& interleaved, int channels,
                    int sampleRate, std::string& error) {
    auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out the 8 bytes of its own tag and size field: 200 samples give 400
    // data bytes, 436 here and a 444-byte file.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1); // PCM
    Put16(bytes, static_cast<std::uint32_t>(channels));
    Put32(bytes, static_cast<std::uint32_t>(sampleRate));
    Put32(bytes, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(bytes, static_cast<std::uint32_t>(channels * 2));
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (std::int16_t sample : interleaved)
        Put16(bytes, static_cast<std::uint16_t>(sample));

    std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = temporary + ": cannot write";
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; it can also report a
    // failed flush of buffered data.
    written = std::fclose(file) == 0 && written;
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        error = path + ": cannot write";
        return false;
    }
    return true;
}

} // namespace soundgen
