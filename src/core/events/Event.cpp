/*
 * Logs an exception that Deliver caught from a listener, after which the delivery goes on to the
 * next listener.
 */
#include "src/core/events/Event.h"

namespace Nimbo::Internal {

void ReportListenerFailure(const char* eventName, const char* what) {
    engine::Log::Error("EventQueue", std::string("a listener of ") + eventName + " failed: " + what);
}

} // namespace Nimbo::Internal
