#pragma once
// Groups the changes of several savables into one write. While a batch is open the savable sets
// still put their documents into the preference store at every change, but nothing is flushed; the
// outermost batch flushes once as it closes. A kill therefore leaves every change of the batch on
// disk or none of them, never the first few.
//
//   SaveBatch batch;
//   state.Get<LevelIndexSavable>()->SetValue(level + 1);
//   state.Get<CurrencySavable>()->SetValue(coins + won);
//   batch.Commit(); // or let it close at the end of the scope
class SaveBatch {
public:
    SaveBatch();
    // Commits, unless Commit() was called already.
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // Closes this batch; the outermost one flushes the store. False when that flush failed (the store
    // stays dirty, so the next flush tries again). An inner batch, or a second call, returns true.
    bool Commit();

    // True while any batch is open: the sets leave the flush to it.
    static bool IsOpen();

private:
    bool open = true;
};
