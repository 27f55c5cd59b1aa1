#pragma once
// What one commit of the save crash test writes: every savable it touches carries the commit's
// sequence number (the numbers as they are, the texts as "seq-N", the switches as its parity, some
// inverted), across both sets. A state that mixes two commits, or a document that lost a value,
// therefore shows up as a disagreement between savables.
#include <string>

class SavableSet;

class ChurnCommit {
public:
    ChurnCommit() = delete;

    // Sets every savable to sequence n; the caller groups it in a SaveBatch.
    static void Apply(SavableSet& state, SavableSet& settings, int n);
    // The sequence the sets hold, or -1 with what disagrees in mismatch.
    static int Sequence(SavableSet& state, SavableSet& settings, std::string& mismatch);
};
