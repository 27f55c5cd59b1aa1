// save-churn DATA_DIR: the child of the save crash test. It opens the saves in DATA_DIR the way the
// game does and commits sequence numbers through the savable sets as fast as it can, forever:
//   S <n>   on standard output once the saves are loaded (n: the sequence they hold, -1 for a mix)
//   A <n>   after the commit of n returned
// Each line is one write of a few bytes to a pipe, so a kill never leaves half a line.
// Exits 3 when saving is off (the lock is held, the folder is read-only), 4 when a flush fails.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/SaveBatch.h"
#include "tools/save-churn/ChurnCommit.h"

namespace {

void Say(char tag, int n) {
    const std::string line = std::string(1, tag) + " " + std::to_string(n) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(5);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save-churn DATA_DIR\n");
        return 2;
    }
    auto backend = std::make_shared<engine::FilePrefsBackend>(std::filesystem::path(argv[1]) / "prefs.json");
    engine::PreferenceStore& store =
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>(backend));
    if (!store.SavingOffReason().empty()) return 3;
    SavableSet& state = GameState::Default();
    SavableSet& settings = GameSettings::Default();
    std::string mismatch;
    int n = 0;
    {
        // A first start makes every savable at once, so even it never stores half a set.
        SaveBatch batch;
        n = ChurnCommit::Sequence(state, settings, mismatch);
        if (!batch.Commit()) return 4;
    }
    Say('S', n);
    if (n < 0) n = 0;
    for (;;) {
        ++n;
        SaveBatch batch;
        ChurnCommit::Apply(state, settings, n);
        if (!batch.Commit()) return 4;
        Say('A', n);
    }
}
