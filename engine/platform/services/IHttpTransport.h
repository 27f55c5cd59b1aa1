#pragma once
// One HTTP request at a time, made off the main thread: the collector sink's worker calls Post
// and waits for the answer. Backends: CurlHttpTransport on the desktop (engine/platform/curl);
// the browser's fetch later. A backend follows no redirect and speaks only http and https.
#include <atomic>
#include <string>
#include <string_view>

namespace engine {

struct HttpRequest {
    std::string_view url;
    std::string_view contentType;
    std::string_view body;
    // The whole exchange, connection included.
    double timeoutSeconds = 10;
    // Set from another thread to end the request at once (the game is closing).
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
    // The status the server answered with; 0 when there was no answer.
    int status = 0;
    // Why there was no answer (refused, timed out, cancelled). Never holds the address.
    std::string error;
    bool Succeeded() const { return status >= 200 && status < 300; }
};

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    // POSTs the body and blocks until answered, timed out or cancelled. Called from one thread at
    // a time.
    virtual HttpResponse Post(const HttpRequest& request) = 0;
};

} // namespace engine
