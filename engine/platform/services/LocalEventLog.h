#pragma once
// The event-logging service of these builds: each record becomes one JSON line handed to the
// analytics sink of Services (the local log file, the collector, or the engine log):
//
//   {"id":"5f0c9e21a4b3d870-12","time":"2024-05-01T09:30:00Z","version":"0.1.0",
//    "event":"LevelFinished","parameters":{"Currency":"50","LevelIndex":"3",...}}
//
// The id is this run's random session number and the record's place in the run, so a record that
// reaches a collector twice (sent again after a crash) is recognised; the time is UTC from the
// WallClock. Needs no API key; records logged before Start are dropped, once said.
#include <cstdint>
#include <string>

#include "engine/platform/services/IEventLogService.h"

namespace engine {

class LocalEventLog : public IEventLogService {
public:
    LocalEventLog();

    bool NeedsApiKey() const override { return false; }
    void SetVersionName(std::string_view version) override { versionName.assign(version); }
    void Start(const EventLogSession& session, std::string_view apiKey) override;
    bool isStarted() const override { return started; }
    void LogEvent(std::string_view eventId, const std::map<std::string, std::string>& parameters) override;

    const std::string& sessionId() const { return session; }

private:
    void AppendHead(std::string_view eventId);

    std::string session;
    std::string versionName;
    std::uint64_t sequence = 0;
    bool started = false;
    bool droppedBeforeStart = false;
    // Reused for every record: its capacity stays, so steady play formats without allocating.
    std::string line;
};

} // namespace engine
