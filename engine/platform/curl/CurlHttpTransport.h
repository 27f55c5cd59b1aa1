#pragma once
// HTTP for the desktop through libcurl (the libcurl headers stay in the .cpp).
//
// Implements: IHttpTransport::Post, http and https only, no redirects followed (a redirect is an
// answer like any other, and not a 2xx), the request's time limit and its cancel flag (looked at
// while the request waits, so a hanging server is left within about a second).
// Lacks: nothing the collector needs; proxies come from the usual environment variables.
#include <memory>

#include "engine/platform/services/IHttpTransport.h"

namespace engine {

class CurlHttpTransport : public IHttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    HttpResponse Post(const HttpRequest& request) override;

private:
    struct Handle;
    std::unique_ptr<Handle> handle;
};

} // namespace engine
