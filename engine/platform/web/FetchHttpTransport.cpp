/*
 * Sends one POST at a time through the browser's fetch and turns its outcome into an HttpResponse.
 * The link between Start and Poll is a record on Module: the start script replaces it, a promise
 * or timer callback fills it in, and the poll script takes it away once it is done. A finished
 * request is therefore reported once, and a further Poll says that nothing was started. Starting
 * again while a request runs detaches the earlier record, whose answer is then never read.
 */
#include "engine/platform/web/FetchHttpTransport.h"

#include <emscripten.h>

// Poll's answers: -1 still running, 0 answered (status set), 1 no answer, 2 timed out, 3 redirected,
// 4 nothing was started.
// clang-format off
EM_JS(int, stilt_fetch_start, (const char* url, int urlLength, const char* type, int typeLength,
                               const char* body, int bodyLength, int timeoutMs), {
    var request = { done: false, status: 0, failure: 0 };
    Module.stiltFetchRequest = request;
    function finish(status, failure) {
        // The first outcome wins. On a timeout the timer records 2 before it aborts, so the
        // rejection that the abort causes cannot change it to 1.
        if (request.done) return;
        request.done = true;
        request.status = status;
        request.failure = failure;
    }
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = setTimeout(function () {
        finish(0, 2);
        if (controller) controller.abort();
    }, timeoutMs);
    try {
        // The strings are copied out of the program's memory during this call, so the request need
        // not outlive Start. An address that does not parse throws and lands in the catch below.
        var address = new URL(UTF8ToString(url, urlLength));
        var headers = { 'Content-Type': UTF8ToString(type, typeLength) };
        if (address.username || address.password) {
            // URL keeps both parts percent-encoded, so they are decoded before going into the
            // header.
            headers['Authorization'] = 'Basic ' +
                btoa(decodeURIComponent(address.username) + ':' + decodeURIComponent(address.password));
            address.username = "";
            address.password = "";
        }
        fetch(address.href, {
            method: 'POST', headers: headers, body: UTF8ToString(body, bodyLength), redirect: 'manual',
            credentials: 'omit', cache: 'no-store', signal: controller ? controller.signal : undefined
        }).then(function (response) {
            // The time limit covers the wait for the response's headers, not its body.
            clearTimeout(timer);
            // With manual redirects the browser hides the real status and gives 0, so this case is
            // told apart by the response's type.
            if (response.type === 'opaqueredirect') finish(0, 3);
            else finish(response.status, 0);
            // Only the status is used, so the body is cancelled instead of downloaded; a failing
            // cancel changes nothing.
            if (response.body && response.body.cancel) response.body.cancel().catch(function () {});
        }, function () {
            clearTimeout(timer);
            finish(0, 1);
        });
    } catch (e) {
        clearTimeout(timer);
        finish(0, 1);
        return 0;
    }
    return 1;
});

// Writes the status only when it takes a finished record. HEAP32 counts in 4-byte words, hence the
// shift: byte address 1024 is index 256.
EM_JS(int, stilt_fetch_poll, (int* status), {
    var request = Module.stiltFetchRequest;
    if (!request) return 4;
    if (!request.done) return -1;
    Module.stiltFetchRequest = null;
    HEAP32[status >> 2] = request.status;
    return request.failure;
});
// clang-format on

namespace engine {

bool FetchHttpTransport::Start(const HttpRequest& request, HttpResponse& failure) {
    // 2.5 seconds become 2500; anything under a millisecond truncates to 0 and is raised to 1 in
    // the call.
    const int milliseconds = static_cast<int>(request.timeoutSeconds * 1000);
    if (stilt_fetch_start(request.url.data(), static_cast<int>(request.url.size()),
                          request.contentType.data(), static_cast<int>(request.contentType.size()),
                          request.body.data(), static_cast<int>(request.body.size()),
                          milliseconds > 0 ? milliseconds : 1))
        return true;
    failure = {0, "the browser refused the request"};
    return false;
}

// True means the request is over, not that it succeeded: a 500 arrives as status 500 with no error
// text, while a failure to get an answer has status 0 and a text.
bool FetchHttpTransport::Poll(HttpResponse& response) {
    int status = 0;
    switch (stilt_fetch_poll(&status)) {
    case -1:
        return false;
    case 0:
        response = {status, {}};
        break;
    case 2:
        response = {0, "timed out"};
        break;
    case 3:
        response = {0, "redirected, not followed"};
        break;
    case 4:
        response = {0, "no request was started"};
        break;
    default:
        response = {0, "no answer"};
        break;
    }
    return true;
}

} // namespace engine
