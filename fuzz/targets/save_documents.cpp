// The game-state and settings documents of the savable sets: any text gives savables or a problem,
// never a crash, and what reads back writes a document that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/core/save/SavableSetSerializer.h"

using SaveSystem::Internal::SavableList;
using SaveSystem::Internal::SavableSetSerializer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SavableList savables;
    std::string problems;
    if (SavableSetSerializer::Read(text, savables, problems) == SavableSetSerializer::ReadResult::Unreadable)
        return 0;
    std::string written;
    SavableSetSerializer::Write(savables, written);
    SavableList again;
    if (SavableSetSerializer::Read(written, again, problems) != SavableSetSerializer::ReadResult::Read)
        std::abort(); // the game would set its own document aside on the next start
    std::string rewritten;
    SavableSetSerializer::Write(again, rewritten);
    if (rewritten != written) std::abort(); // a restart would change the saves
    return 0;
}
