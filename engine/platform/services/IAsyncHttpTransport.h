#pragma once
// HTTP where the game has no thread to spare (the browser): a request is handed over and the call
// returns at once; the frame asks later whether it is over. One request at a time. Backends:
// FetchHttpTransport on the web (engine/platform/web). Like IHttpTransport, a backend follows no
// redirect and speaks only http and https.
#include "engine/platform/services/IHttpTransport.h"

namespace engine {

class IAsyncHttpTransport {
public:
    virtual ~IAsyncHttpTransport() = default;
    // Starts a POST of the request (its texts are copied, they need not outlive the call). False,
    // with the reason in `failure`, when it could not even start.
    virtual bool Start(const HttpRequest& request, HttpResponse& failure) = 0;
    // True once the request started last is over, with its answer (or why there was none) in
    // `response`; false while it still runs.
    virtual bool Poll(HttpResponse& response) = 0;
};

} // namespace engine
