#include "engine/platform/curl/CurlHttpTransport.h"

#include <curl/curl.h>

#include <mutex>
#include <string>

namespace engine {
namespace {

// The answer's body is not needed: the status says whether the records were taken.
std::size_t IgnoreBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

int CheckCancel(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(flag);
    return cancel && cancel->load() ? 1 : 0;
}

void InitializeOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct CurlHttpTransport::Handle {
    CURL* curl = nullptr;
    ~Handle() {
        if (curl) curl_easy_cleanup(curl);
    }
};

CurlHttpTransport::CurlHttpTransport() : handle(std::make_unique<Handle>()) {
    InitializeOnce();
    handle->curl = curl_easy_init();
}

CurlHttpTransport::~CurlHttpTransport() = default;

HttpResponse CurlHttpTransport::Post(const HttpRequest& request) {
    HttpResponse response;
    CURL* curl = handle->curl;
    if (!curl) {
        response.error = "libcurl could not start";
        return response;
    }
    // The handle is kept for its open connection; the options of the last request go.
    curl_easy_reset(curl);
    const std::string url(request.url);
    const std::string contentType = "Content-Type: " + std::string(request.contentType);
    curl_slist* headers = curl_slist_append(nullptr, contentType.c_str());
    // No "Expect: 100-continue" round trip before the body: the collector answers the post itself.
    headers = curl_slist_append(headers, "Expect:");
    const long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0 + 0.5);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // No signals from another thread's timer: the game installs its own handlers.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &IgnoreBody);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
    } else {
        // The library's own words for the code, never its error buffer: that may repeat the address.
        response.error = result == CURLE_ABORTED_BY_CALLBACK ? "cancelled" : curl_easy_strerror(result);
    }
    return response;
}

} // namespace engine
