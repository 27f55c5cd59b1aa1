#pragma once
// HTTP for the web through the browser's fetch, asynchronous: Start hands the request to the
// browser and returns, Poll reads the answer once the browser has it. A small piece of JavaScript
// keeps the one request's state between the two.
//
// Implements: IAsyncHttpTransport, POST only, no redirect followed (an answer that redirects is
// reported as not taken), no cookies sent, the request's time limit (the request is aborted). A
// user and password in the address go as basic authorization, since fetch refuses addresses that
// carry them.
// Lacks: the cancel flag (nothing waits on a request, so nothing needs to end one); a collector on
// another origin must allow the page's origin (CORS), or the browser reports no answer.
#include "engine/platform/services/IAsyncHttpTransport.h"

namespace engine {

class FetchHttpTransport final : public IAsyncHttpTransport {
public:
    bool Start(const HttpRequest& request, HttpResponse& failure) override;
    bool Poll(HttpResponse& response) override;
};

} // namespace engine
