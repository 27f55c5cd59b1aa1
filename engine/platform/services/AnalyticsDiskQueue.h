#pragma once
// The records a collector has not acknowledged yet, kept in a file so that neither a lost
// network nor a killed process loses one:
//
//   <queue>        one record a line, appended by the game as it records them
//   <queue>.ack    the id of the last record the collector took (written whole: temporary file,
//                  then a rename)
//
// On opening, the records after the acknowledged id are the pending ones; an id that is not in
// the file (the file was emptied after everything was taken) means all of them are. Once every
// record is acknowledged the file is emptied, so it stays small while the collector answers.
// Delivery is at least once: a process killed between the collector's answer and the .ack rename
// sends that batch again, which the records' ids make recognisable.
//
// Append is for the game's thread and the rest for one worker; they share only a short lock
// around the file's length, never across a network call.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class AnalyticsDiskQueue {
public:
    struct Batch {
        // The records as one JSON array.
        std::string body;
        std::size_t records = 0;
        // Lines that are no record (torn by a crash, edited by hand): skipped, never sent.
        std::size_t skipped = 0;
        std::uint64_t end = 0;
        std::string lastId;
    };

    explicit AnalyticsDiskQueue(std::string path);
    ~AnalyticsDiskQueue();
    AnalyticsDiskQueue(const AnalyticsDiskQueue&) = delete;
    AnalyticsDiskQueue& operator=(const AnalyticsDiskQueue&) = delete;

    // Opens (or creates) the file and finds what an earlier run left pending. False, with the
    // reason in `error` (naming the file), when it cannot be used.
    bool Open(std::string& error);
    bool isOpen() const { return appendFd >= 0; }

    // One record, without its line break. False when it could not be written whole.
    bool Append(std::string_view record);

    // The next records after the acknowledged ones, at most `maxRecords` and about `maxBytes`
    // (a single longer record still goes alone). False when nothing is pending.
    bool NextBatch(Batch& out, std::size_t maxRecords, std::size_t maxBytes);
    // The collector took `batch`: it is never handed out again, also not after a restart.
    bool Acknowledge(const Batch& batch, std::string& error);

    std::uint64_t PendingBytes() const;
    const std::string& filePath() const { return path; }
    std::string AckPath() const { return path + ".ack"; }

    // The id of a record line; empty for a line that is no record.
    static std::string_view IdOf(std::string_view line);

private:
    bool ReadAll(std::string& text) const;
    bool FindPending(std::string& error);
    bool WriteAck(std::string_view id, std::string& error) const;
    void EmptyIfAllTaken();

    std::string path;
    int appendFd = -1;
    int readFd = -1;
    mutable std::mutex lengthLock;
    // Guarded by lengthLock; `acknowledged` is written by the worker alone.
    std::uint64_t length = 0;
    std::uint64_t acknowledged = 0;
    std::string acknowledgedId;
};

} // namespace engine
