/*
 * Hands out textures from one list in which an entry is free when its id is zero and held
 * otherwise. Acquire frees the id's old entry, then claims the first free match or adds a new one.
 * Releasing only marks an entry; Trim later erases those that have stayed free, judged by the
 * frame numbers callers pass in.
 */
#include "engine/render/TemporaryTargetPool.h"

#include <algorithm>

namespace engine {

RenderTexture* TemporaryTargetPool::Acquire(int nameId, const RenderTextureDescriptor& descriptor,
                                            FilterMode filter, std::int64_t frame) {
    // Freed before the search, so asking again with the same descriptor and filter can reuse the
    // same texture.
    Release(nameId, frame);
    Entry* chosen = nullptr;
    for (Entry& e : entries)
        if (e.nameId == 0 && e.filter == filter && e.texture->descriptor() == descriptor) {
            chosen = &e;
            break;
        }
    if (!chosen) {
        entries.push_back(Entry{std::make_unique<RenderTexture>(descriptor), filter, 0, frame});
        // Taken after the push, which may move the entries; the texture itself is on the heap and
        // stays put.
        chosen = &entries.back();
        chosen->texture->filterMode = filter;
    }
    chosen->nameId = nameId;
    chosen->lastUsed = frame;
    chosen->texture->temporaryId = nameId;
    return chosen->texture.get();
}

bool TemporaryTargetPool::Release(int nameId, std::int64_t frame) {
    for (Entry& e : entries)
        if (e.nameId == nameId && nameId != 0) {
            e.nameId = 0;
            e.lastUsed = frame;
            e.texture->temporaryId = 0;
            return true;
        }
    return false;
}

RenderTexture* TemporaryTargetPool::Find(int nameId) const {
    for (const Entry& e : entries)
        if (e.nameId == nameId && nameId != 0) return e.texture.get();
    return nullptr;
}

int TemporaryTargetPool::heldCount() const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.nameId != 0; }));
}

void TemporaryTargetPool::ReleaseAll(std::vector<int>& out, std::int64_t frame) {
    out.clear();
    for (Entry& e : entries)
        if (e.nameId != 0) {
            out.push_back(e.nameId);
            e.nameId = 0;
            e.lastUsed = frame;
            e.texture->temporaryId = 0;
        }
}

// Held entries stay whatever their age. One released on frame 10 survives Trim(130), since 120 is
// not above KeepFrames, and goes at 131.
void TemporaryTargetPool::Trim(std::int64_t frame) {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [frame](const Entry& e) { return e.nameId == 0 && frame - e.lastUsed > KeepFrames; }),
        entries.end());
}

} // namespace engine
