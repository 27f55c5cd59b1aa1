/*
 * Drives the EventLogAnalytics component against a recording event-log service, by raising
 * AnalyticsEventInvoked and checking what reaches that service. AdapterFixture installs the
 * service, sets a version and registers a scene with one adapter; the tests then load the scene
 * and raise events. The service itself is handed over to Services, so the fixture keeps only the
 * shared record of its calls. One test covers a service that needs a key and has none, the other a
 * service that needs no key.
 */
#include <doctest/doctest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/services/Services.h"
#include "src/analytics/EventLogAnalytics.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/events/AnalyticsEventInvoked.h"
#include "src/core/keys/KeyManagerLoader.h"

using namespace engine;

namespace {

// An event-logging service that, like a vendor's, needs its API key, and remembers every call.
struct RecordingService : IEventLogService {
    struct Calls {
        bool needsKey = true;
        std::string version;
        std::string key;
        EventLogSession session;
        int starts = 0;
        std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    };
    // Held by shared_ptr so the record stays readable after the service object has been moved into
    // Services.
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    bool NeedsApiKey() const override { return calls->needsKey; }
    void SetVersionName(std::string_view version) override { calls->version = version; }
    void Start(const EventLogSession& session, std::string_view key) override {
        // Session and key are overwritten by a later start while the count grows, so a repeated
        // start shows even when its arguments are the same.
        calls->session = session;
        calls->key = key;
        ++calls->starts;
    }
    bool isStarted() const override { return calls->starts > 0; }
    void LogEvent(std::string_view id, const std::map<std::string, std::string>& parameters) override {
        calls->events.emplace_back(std::string(id), parameters);
    }
};

struct AdapterFixture : testing::EngineFixture {
    std::shared_ptr<RecordingService::Calls> calls;
    explicit AdapterFixture(bool needsKey = true) {
        auto service = std::make_unique<RecordingService>();
        // Taken before the move below, which leaves service null.
        calls = service->calls;
        calls->needsKey = needsKey;
        Services::SetEventLog(std::move(service));
        Application::SetVersion("9.8.7");
        Runtime::RegisterScene(0, "Adapter",
                               [] { GameObject::Create("EventLog")->AddComponent<EventLogAnalytics>(); });
    }
    // Undoes process-wide state, so that the next test case does not inherit this service or
    // version. This body runs before the EngineFixture base is torn down.
    ~AdapterFixture() {
        Services::Reset();
        Application::Reset();
        AssetDatabase::Clear();
    }
    void Load() {
        Runtime::LoadScene(0);
        Frames(1);
    }
    // Dereferences the result of the search unchecked, so call it only after Load has put an
    // adapter in the scene.
    static EventLogAnalytics& Adapter() { return *Runtime::FindObjectOfType<EventLogAnalytics>(); }
};

// A key asset whose event-log keys are empty, as the shipped one's are.
constexpr const char* NoEventLogKey = R"({"eventLogKey": {"androidKey": {"savedValue": [], "savedKey": 0},
                                                          "iOSKey": {"savedValue": [], "savedKey": 0}}})";

} // namespace

TEST_CASE("an event-log service that needs a key gets no record without one, and nothing is said") {
    AdapterFixture fixture;
    KeyManagerLoader::LoadText(NoEventLogKey);
    // Both passes share one record, so the zero counts on the second platform also cover the
    // first.
    for (RuntimePlatform platform : {RuntimePlatform::Headless, RuntimePlatform::Android}) {
        Application::SetPlatform(platform);
        // Opened before Load, so that a line logged while the adapter starts would be caught too.
        LogCapture log;
        fixture.Load();
        CHECK_FALSE(AdapterFixture::Adapter().IsInitialized());
        AnalyticsEventInvoked::Raise("ReviveUsed", std::map<std::string, std::string>{{"Currency", "1"}});
        CHECK(fixture.calls->events.empty());
        CHECK(fixture.calls->starts == 0);
        CHECK(log.Lines().empty());
    }
}

TEST_CASE("the game's own record keeping starts once per run without a key and gets every record unchanged") {
    AdapterFixture fixture(false);
    fixture.Load();
    // The second load creates a second adapter, yet the service must still count a single start.
    fixture.Load();
    CHECK(AdapterFixture::Adapter().IsInitialized());
    CHECK(fixture.calls->starts == 1);
    CHECK(fixture.calls->version == "9.8.7");
    CHECK(fixture.calls->key.empty());
    const EventLogSession& session = fixture.calls->session;
    CHECK(session.crashReporting);
    CHECK(session.logging);
    CHECK(session.logLevel == EventLogSession::LogLevel::Verbose);
    CHECK(session.inAppMessaging);
    CHECK(session.includeBackgroundSessions);
    const std::map<std::string, std::string> parameters{{"Currency", "3"}, {"LevelIndex", "0"}};
    AnalyticsEventInvoked::Raise("ReviveUsed", parameters);
    // Two scenes have been loaded, so a first adapter that still listened would make this 2.
    // REQUIRE stops here because the next lines index the first record.
    REQUIRE(fixture.calls->events.size() == 1);
    CHECK(fixture.calls->events[0].first == "ReviveUsed");
    CHECK(fixture.calls->events[0].second == parameters);
    // One adapter per loaded scene: the one of the scene before is gone, and no record comes twice.
    Runtime::Reset();
    // With the scene gone the count must stay at 1: a destroyed adapter no longer passes events
    // on.
    AnalyticsEventInvoked::Raise("ReviveUsed", parameters);
    CHECK(fixture.calls->events.size() == 1);
}
