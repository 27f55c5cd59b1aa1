/*
 * Keeps one process-wide cache of clips by file name and fills an entry the first time its name is
 * asked for. Lookups and the making of long clips all go through Entry, which calls Load on a
 * miss; Load reads a WAV file or synthesizes a recipe, depending on the source last chosen.
 * Choosing a source empties the cache, so it belongs before the first lookup.
 */
#include "src/core/assets/SoundLibrary.h"

#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "src/core/assets/SoundRecipes.h"

namespace {

// Either a clip, or null with a problem, or null with an empty problem when no sound folder is
// set.
struct Found {
    engine::AudioClipHandle clip;
    std::string problem;
    bool warned = false;
};

constexpr std::string_view ClipExtension = ".wav";

struct LibraryState {
    std::filesystem::path folder;
    bool fromRecipes = false;
    bool silenceReported = false;
    // Ordered by name with a transparent compare, so a lookup by string_view makes no string.
    std::map<std::string, Found, std::less<>> clips;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

Found Synthesize(std::string_view fileName) {
    const SoundRecipes::Recipe* recipe = nullptr;
    // The strict size test keeps a bare ".wav" from becoming an empty recipe name. "coin.wav" has
    // 8 characters, loses 4 and is looked up as "coin".
    if (fileName.size() > ClipExtension.size() && fileName.ends_with(ClipExtension))
        recipe = SoundRecipes::Find(fileName.substr(0, fileName.size() - ClipExtension.size()));
    if (!recipe) return {nullptr, std::string(fileName) + ": no such sound among the game's recipes"};
    SoundRecipes::Clip clip;
    std::string error;
    if (!SoundRecipes::Make(*recipe, clip, error)) return {nullptr, std::string(fileName) + ": " + error};
    return {std::make_shared<engine::AudioClip>(recipe->name, std::move(clip.pcm), clip.channels,
                                                clip.sampleRate),
            {}};
}

Found Load(std::string_view fileName) {
    LibraryState& state = State();
    if (state.fromRecipes) return Synthesize(fileName);
    if (state.folder.empty()) {
        if (!state.silenceReported)
            engine::Log::Warning("SoundLibrary", "no sound folder is set: the game plays without sound");
        state.silenceReported = true;
        return {};
    }
    // Must come before the join below: an absolute path on the right of / replaces the folder, and
    // ".." climbs out of it.
    if (!engine::Resources::IsSafeRelativePath(fileName))
        return {nullptr,
                "refused \"" + std::string(fileName) + "\": clips are named inside the sound folder"};
    std::filesystem::path path = state.folder / fileName;
    std::error_code ec;
    // A missing file is the caller's to report, with the entry that names it.
    if (!std::filesystem::is_regular_file(path, ec)) return {nullptr, path.string() + ": no such sound file"};
    std::string error;
    engine::AudioClipHandle clip = engine::AudioClip::LoadWav(path.string(), &error);
    return {std::move(clip), std::move(error)};
}

} // namespace

void SoundLibrary::SetFolder(std::filesystem::path folder) {
    LibraryState& state = State();
    state.folder = std::move(folder);
    state.fromRecipes = false;
    // Entries are keyed by file name alone, so clips kept from the old source would be handed out
    // for the new one.
    state.clips.clear();
    state.silenceReported = false;
}

void SoundLibrary::UseRecipes() {
    SetFolder({});
    // Set after SetFolder, which resets it to false.
    State().fromRecipes = true;
}

const std::filesystem::path& SoundLibrary::Folder() {
    return State().folder;
}

namespace {

// The reference survives later additions, since map nodes do not move, but not a change of source,
// which clears the map.
Found& Entry(std::string_view fileName) {
    auto& clips = State().clips;
    auto it = clips.find(fileName);
    if (it == clips.end()) it = clips.emplace(std::string(fileName), Load(fileName)).first;
    return it->second;
}

} // namespace

engine::AudioClipHandle SoundLibrary::Find(std::string_view fileName, std::string& problem) {
    const Found& found = Entry(fileName);
    problem = found.problem;
    return found.clip;
}

engine::AudioClipHandle SoundLibrary::FindOrWarn(std::string_view fileName, std::string_view who) {
    Found& found = Entry(fileName);
    // The flag belongs to the clip and not to the caller, so only the first `who` is named. Find
    // leaves it alone, and a later FindOrWarn still warns.
    if (!found.clip && !found.problem.empty() && !found.warned) {
        engine::Log::Warning(who, found.problem + ": that sound stays silent");
        found.warned = true;
    }
    return found.clip;
}

namespace {

// The file name of the next long recipe not made yet; empty when there is none.
std::string NextLongClip() {
    const LibraryState& state = State();
    if (!state.fromRecipes) return {};
    for (const SoundRecipes::Recipe& recipe : SoundRecipes::All()) {
        if (!recipe.IsLong()) continue;
        std::string fileName = std::string(recipe.name) + std::string(ClipExtension);
        // A clip that failed counts as done too, because its entry exists; otherwise it would stay
        // pending for good.
        if (!state.clips.contains(fileName)) return fileName;
    }
    return {};
}

} // namespace

bool SoundLibrary::LongClipsPending() {
    return !NextLongClip().empty();
}

void SoundLibrary::MakeNextLongClip() {
    if (std::string next = NextLongClip(); !next.empty()) Entry(next);
}

engine::AudioClipHandle SoundLibrary::Find(std::string_view fileName) {
    std::string problem;
    return Find(fileName, problem);
}

void SoundLibrary::Clear() {
    // Also leaves recipe mode, so until a source is chosen again lookups give null.
    SetFolder({});
}
