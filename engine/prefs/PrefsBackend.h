#pragma once
// Where a PreferenceStore keeps its values between runs. The store holds everything in memory and
// hands the whole map over on flush, so a backend only needs "read all" and "replace all": that is
// what a file, the browser's localStorage and a test double can all do cheaply.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A key holds exactly one of these types.
using PrefValue = std::variant<int, float, std::string>;
// Ordered, so the same contents always serialize to the same bytes.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PrefsBackend {
public:
    enum class LoadResult {
        Loaded,    // the map holds what was last saved
        Missing,   // nothing was saved yet: the map is empty
        Unreadable // the saved data could not be read: it was kept aside and reported; the map is empty
    };

    virtual ~PrefsBackend() = default;
    virtual LoadResult Load(PrefMap& out) = 0;
    // Replaces everything saved before with values; false (and one logged error) on failure.
    virtual bool Save(const PrefMap& values) = 0;
    // Why saving is off for the rest of the run (another copy of the game owns the store, the
    // folder is read-only), said once when it was found; empty while saving is on. While it is
    // off, Save refuses without a word.
    virtual std::string SavingOffReason() const { return {}; }
};

} // namespace engine
