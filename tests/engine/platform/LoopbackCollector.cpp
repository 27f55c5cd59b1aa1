/*
 * Runs a one-thread HTTP server over plain sockets. Serve accepts a connection, Handle reads one
 * request, records it and answers by the current mode, and the connection is then closed. Tests
 * read the records from their own threads, so ids, posts and lastRequest are guarded by the mutex
 * and announced through the condition variable, while mode and stopping are atomics that the
 * waiting loops poll.
 */
#include "engine/platform/LoopbackCollector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include <nlohmann/json.hpp>

namespace testing {
namespace {

// Waits for the socket to be readable, a little at a time so that a stop is noticed.
bool Readable(int fd, const std::atomic<bool>& stopping) {
    // Each poll lasts at most 20 ms, which bounds how long the destructor waits for the thread. A
    // stop and a poll error both return false, and callers end their loop on either.
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, 20);
        if (ready > 0) return true;
        if (ready < 0) return false;
    }
    return false;
}

void Send(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // send may take just part of the text, so the loop continues from what was accepted.
        // MSG_NOSIGNAL turns a departed client into an error return instead of a SIGPIPE that
        // would end the test process.
        ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

LoopbackCollector::LoopbackCollector(Mode initial) : mode(initial) {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so collectors can run side by side. getsockname
    // reads the choice back below, which Url depends on.
    address.sin_port = 0;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Started last, when the socket is listening and the port is known. A client that connects
    // right after construction waits in the backlog.
    server = std::thread([this] { Serve(); });
}

LoopbackCollector::~LoopbackCollector() {
    // The order matters: stop, join, then close. Closing first would leave the thread polling a
    // descriptor the system could already have reused.
    stopping = true;
    server.join();
    ::close(listener);
}

std::string LoopbackCollector::Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port) + pathAndQuery;
}

void LoopbackCollector::SetMode(Mode value) {
    mode = value;
}

std::vector<std::string> LoopbackCollector::Ids() const {
    std::lock_guard lock(mutex);
    return ids;
}

int LoopbackCollector::Posts() const {
    std::lock_guard lock(mutex);
    return posts;
}

std::string LoopbackCollector::LastRequest() const {
    std::lock_guard lock(mutex);
    return lastRequest;
}

bool LoopbackCollector::WaitForIds(std::size_t count, double seconds) const {
    std::unique_lock lock(mutex);
    // The predicate is tested before waiting, so ids that have already arrived return at once. The
    // count is the total since construction, not the number of new ones.
    return arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                            [&] { return ids.size() >= count; });
}

bool LoopbackCollector::WaitForPosts(int count, double seconds) const {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return posts >= count; });
}

void LoopbackCollector::Serve() {
    while (Readable(listener, stopping)) {
        int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept, for instance when the client has already gone, must not end the server.
        if (connection < 0) continue;
        Handle(connection);
        ::close(connection);
    }
}

// Collects bytes until the blank line and then the announced body length are in. With headerEnd at
// 100 and a length of 20 the request is complete at 124 bytes. Returns false if the client leaves
// early or the server stops.
bool LoopbackCollector::ReadRequest(int connection, std::string& request, std::string& body) {
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    bool continueSent = false;
    while (Readable(connection, stopping)) {
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        request.append(buffer, static_cast<std::size_t>(n));
        // Searches the whole request rather than the new piece, because the four separator bytes
        // may be split between two reads. Once found, the headers are not parsed again.
        if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
            // Header names are case-insensitive, so a lowered copy is searched and the request
            // itself keeps its spelling for LastRequest.
            std::string headers = Lower(request.substr(0, headerEnd));
            if (auto at = headers.find("content-length:"); at != std::string::npos)
                contentLength = std::stoul(headers.substr(at + 15));
            // Such a client holds its body back until it gets this interim answer; without it the
            // read would stall until the client's own wait ran out.
            if (headers.find("expect: 100-continue") != std::string::npos && !continueSent) {
                Send(connection, "HTTP/1.1 100 Continue\r\n\r\n");
                continueSent = true;
            }
        }
        if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + contentLength) {
            body = request.substr(headerEnd + 4, contentLength);
            return true;
        }
    }
    return false;
}

void LoopbackCollector::Handle(int connection) {
    std::string request, body;
    if (!ReadRequest(connection, request, body)) return;
    {
        // Counted in every mode and before any answer, so a test can wait for a post that is going
        // to hang or fail.
        std::lock_guard lock(mutex);
        ++posts;
        lastRequest = request;
    }
    arrived.notify_all();
    // Read once, so a SetMode call during the answer cannot mix two modes.
    const Mode answer = mode;
    if (answer == Mode::Hang) {
        // Holds the request unanswered until told otherwise; the client gives up on its own.
        while (!stopping && mode == Mode::Hang) {
            pollfd p{connection, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char probe;
                // Readable can mean more data or a closed connection. Peeking tells them apart
                // without consuming anything: zero or less means the client is gone.
                if (::recv(connection, &probe, 1, MSG_PEEK) <= 0) return; // the client left
            }
        }
        // A change of mode ends the wait but sends nothing: the held request finishes with a
        // closed connection.
        return;
    }
    if (answer == Mode::Fail) {
        Send(connection,
             "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    if (answer == Mode::Redirect) {
        Send(connection, "HTTP/1.1 302 Found\r\nLocation: " + Url("/elsewhere") +
                             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    // Exceptions are switched off, so a malformed body gives a discarded value that is no array.
    // It adds no ids and is still answered with 200.
    nlohmann::json records = nlohmann::json::parse(body, nullptr, false);
    {
        std::lock_guard lock(mutex);
        if (records.is_array())
            for (const auto& record : records)
                if (record.is_object() && record.contains("id"))
                    ids.push_back(record["id"].get<std::string>());
    }
    // Sent before the answer, so WaitForIds may return while the client is still waiting for its
    // 200.
    arrived.notify_all();
    Send(connection, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
}

} // namespace testing
