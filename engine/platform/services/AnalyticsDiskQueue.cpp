/*
 * Keeps records in an append-only text file and tracks two byte offsets into it: the file's length
 * and the end of what has been acknowledged. The bytes between them are pending. Append extends
 * the first; NextBatch reads from the second without moving it, and Acknowledge moves it once the
 * batch's last id is on disk. Open must come first: it measures the file and turns the saved id
 * back into an offset. When the two offsets meet, the file is truncated and both return to zero.
 */
#include "engine/platform/services/AnalyticsDiskQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// IdOf matches this text byte for byte, so a record must begin with its id field and have no
// spaces before the id.
constexpr std::string_view IdPrefix = "{\"id\":\"";

std::string Why(const std::string& file, const char* what) {
    return file + ": cannot " + what + ": " + std::strerror(errno);
}

// A write may take only part of the text: of 10 bytes it may accept 4, and the loop goes on with
// the other 6. A zero result counts as failure, since retrying it could loop forever. Empty text
// succeeds without a call.
bool WriteWhole(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool IsIdCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_' || c == '.';
}

} // namespace

AnalyticsDiskQueue::AnalyticsDiskQueue(std::string file) : path(std::move(file)) {}

AnalyticsDiskQueue::~AnalyticsDiskQueue() {
    if (appendFd >= 0) ::close(appendFd);
    if (readFd >= 0) ::close(readFd);
}

// The closing brace is required because a line cut off by a crash can still have a complete id at
// its start. {"id":"a1","n":3} gives a1; the same line without its brace gives an empty view, as
// does an empty id. The result points into `line` and lives no longer than that text.
std::string_view AnalyticsDiskQueue::IdOf(std::string_view line) {
    if (!line.starts_with(IdPrefix) || !line.ends_with('}')) return {};
    std::string_view rest = line.substr(IdPrefix.size());
    std::size_t end = 0;
    while (end < rest.size() && IsIdCharacter(rest[end]))
        ++end;
    if (end == 0 || end >= rest.size() || rest[end] != '"') return {};
    return rest.substr(0, end);
}

bool AnalyticsDiskQueue::Open(std::string& error) {
    // O_APPEND puts each write at the current end of the file, also after EmptyIfAllTaken has
    // truncated it. Reads use a second descriptor with pread, which takes its own offset and so
    // needs no shared file position.
    appendFd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (appendFd < 0) return error = Why(path, "open the analytics queue"), false;
    readFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (readFd < 0 || ::fstat(appendFd, &info) != 0) {
        // Built before the close, which may overwrite the errno that Why reads.
        error = Why(path, "read the analytics queue");
        ::close(appendFd);
        appendFd = -1;
        return false;
    }
    length = static_cast<std::uint64_t>(info.st_size);
    // A record torn by a crash gets its line ended, so the next record starts a line of its own.
    char last = '\n';
    // A 30-byte file ending in the middle of a record gets a newline and a length of 31. The torn
    // piece is then a line without a valid id, which NextBatch counts as skipped.
    if (length > 0 && ::pread(readFd, &last, 1, static_cast<off_t>(length - 1)) == 1 && last != '\n') {
        if (!WriteWhole(appendFd, "\n")) return error = Why(path, "repair the analytics queue"), false;
        ++length;
    }
    return FindPending(error);
}

bool AnalyticsDiskQueue::ReadAll(std::string& text) const {
    text.resize(length);
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::pread(readFd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    // A short read is a failure, because searching part of the file could miss the acknowledged id
    // and make every record pending again.
    return done == length;
}

bool AnalyticsDiskQueue::FindPending(std::string& error) {
    // A missing .ack file is no error: acknowledgedId stays empty and everything in the file is
    // pending.
    std::FILE* ack = std::fopen(AckPath().c_str(), "rb");
    if (ack) {
        char id[256] = {};
        if (std::fgets(id, sizeof id, ack)) acknowledgedId.assign(id, std::strcspn(id, "\r\n"));
        std::fclose(ack);
    }
    std::string text;
    if (!ReadAll(text)) return error = Why(path, "read the analytics queue"), false;
    acknowledged = 0;
    if (!acknowledgedId.empty()) {
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) break;
            if (IdOf(std::string_view(text).substr(start, end - start)) == acknowledgedId) {
                // The offset just past the matching line. With two 12-byte lines, break included,
                // and the first one's id saved, this is 12, which leaves 12 bytes pending. Without
                // a match it stays 0.
                acknowledged = end + 1;
                break;
            }
            start = end + 1;
        }
    }
    EmptyIfAllTaken();
    return true;
}

bool AnalyticsDiskQueue::Append(std::string_view record) {
    if (appendFd < 0) return false;
    iovec parts[2] = {{const_cast<char*>(record.data()), record.size()}, {const_cast<char*>("\n"), 1}};
    const std::size_t total = record.size() + 1;
    // Held across the write as well as the update, so EmptyIfAllTaken cannot truncate the file
    // between a record landing and its bytes being counted.
    std::lock_guard lock(lengthLock);
    // One call, so the line lands whole at the end; a short write (a full disk) is finished or
    // left torn, and a torn line is skipped when it is read.
    ssize_t n;
    do
        n = ::writev(appendFd, parts, 2);
    while (n < 0 && errno == EINTR);
    if (n < 0) return false;
    std::size_t written = static_cast<std::size_t>(n);
    if (written < total) {
        // If 10 of a 10-byte record's 11 bytes were written, only the line break is missing:
        // `rest` is empty and just the newline is added.
        std::string_view rest = written < record.size() ? record.substr(written) : std::string_view();
        bool finished = WriteWhole(appendFd, rest) && WriteWhole(appendFd, "\n");
        length += finished ? total : written;
        return finished;
    }
    length += total;
    return true;
}

bool AnalyticsDiskQueue::NextBatch(Batch& out, std::size_t maxRecords, std::size_t maxBytes) {
    out = Batch{};
    // A batch made up only of skipped lines keeps this id, by which Acknowledge sees that the .ack
    // file needs no rewrite.
    out.lastId = acknowledgedId;
    std::uint64_t available;
    {
        std::lock_guard lock(lengthLock);
        // Taken once under the lock; records appended after this wait for a later batch.
        available = length - acknowledged;
    }
    if (available == 0 || readFd < 0) return false;
    // Read about maxBytes, and on until a line ends, so that one long record still goes.
    std::string chunk;
    std::size_t lastBreak = std::string::npos;
    // The chunk doubles until it holds a line break. With maxBytes 100, 600 bytes available and a
    // first line of 250, the reads reach 100, 200 and then 400 bytes.
    for (std::uint64_t want = std::min<std::uint64_t>(available, maxBytes); lastBreak == std::string::npos;) {
        std::size_t before = chunk.size();
        chunk.resize(static_cast<std::size_t>(want));
        ssize_t n = ::pread(readFd, chunk.data() + before, chunk.size() - before,
                            static_cast<off_t>(acknowledged + before));
        if (n <= 0) return false;
        chunk.resize(before + static_cast<std::size_t>(n));
        lastBreak = chunk.rfind('\n');
        if (chunk.size() >= available) break;
        want = std::min<std::uint64_t>(available, chunk.size() * 2);
    }
    if (lastBreak == std::string::npos) return false;
    out.body = "[";
    std::size_t start = 0;
    // Stopping at the last break keeps a partly read line out of the batch and guarantees that the
    // find below succeeds. Skipped lines do not count towards maxRecords.
    while (start <= lastBreak && out.records < maxRecords) {
        std::size_t end = chunk.find('\n', start);
        std::string_view line = std::string_view(chunk).substr(start, end - start);
        start = end + 1;
        std::string_view id = IdOf(line);
        if (id.empty()) {
            ++out.skipped;
            continue;
        }
        if (out.records++ > 0) out.body += ',';
        out.body.append(line);
        out.lastId.assign(id);
    }
    out.body += ']';
    // Covers the skipped lines too, so acknowledging the batch moves past them. Lines read but
    // left over by maxRecords lie after it and come next time.
    out.end = acknowledged + start;
    return true;
}

bool AnalyticsDiskQueue::WriteAck(std::string_view id, std::string& error) const {
    const std::string temporary = AckPath() + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return error = Why(temporary, "write"), false;
    std::string line(id);
    line += '\n';
    // Synced before the rename, so the new name does not come to stand for an id that has not
    // reached the disk.
    bool written = WriteWhole(fd, line) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), AckPath().c_str()) != 0) {
        error = Why(AckPath(), "write");
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The id is saved before the offset moves. If saving fails, nothing in memory has changed and
// NextBatch hands out the same records again.
bool AnalyticsDiskQueue::Acknowledge(const Batch& batch, std::string& error) {
    if (batch.lastId != acknowledgedId && !WriteAck(batch.lastId, error)) return false;
    acknowledgedId = batch.lastId;
    {
        std::lock_guard lock(lengthLock);
        acknowledged = batch.end;
    }
    EmptyIfAllTaken();
    return true;
}

void AnalyticsDiskQueue::EmptyIfAllTaken() {
    std::lock_guard lock(lengthLock);
    // Compared under the lock: a record appended since the batch was read makes length larger, and
    // the file is kept.
    if (length == 0 || acknowledged != length) return;
    if (::ftruncate(appendFd, 0) != 0) return;
    length = 0;
    acknowledged = 0;
}

std::uint64_t AnalyticsDiskQueue::PendingBytes() const {
    std::lock_guard lock(lengthLock);
    return length - acknowledged;
}

} // namespace engine
