/*
 * Counts the open batches process-wide; each batch lowers the count once, and the one that brings
 * it to zero flushes the store.
 */
#include "src/core/save/SaveBatch.h"

#include "engine/prefs/PreferenceStore.h"

namespace {

int openBatches = 0;

} // namespace

SaveBatch::SaveBatch() {
    ++openBatches;
}

SaveBatch::~SaveBatch() {
    Commit();
}

bool SaveBatch::Commit() {
    if (!open) return true;
    open = false;
    if (--openBatches > 0) return true;
    return engine::PreferenceStore::Current().Flush();
}

bool SaveBatch::IsOpen() {
    return openBatches > 0;
}
