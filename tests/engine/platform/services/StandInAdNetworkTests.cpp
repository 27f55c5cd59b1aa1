// The ad network stand-in on its own: load time, fill rate from the seeded generator, retries,
// no connection, and callbacks that reach only a listener that is there.
#include <doctest/doctest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/services/StandInAdNetwork.h"

using engine::StandInAdNetwork;

namespace {

// Reloads after every failed load and every hide, as the game's ads service does.
struct Reloader : engine::IAdNetworkListener {
    // Held by reference: the network must outlive the listener, whose destructor still calls into
    // it. The tests declare the network first, so the listener is destroyed before it.
    StandInAdNetwork& network;
    int initialized = 0, failures = 0, hides = 0, rewards = 0;
    explicit Reloader(StandInAdNetwork& n) : network(n) { network.SetListener(this); }
    ~Reloader() override { network.SetListener(nullptr); }
    // The network keeps the address of one listener. A copy would not be registered, yet its
    // destructor would clear the registration of the original.
    Reloader(const Reloader&) = delete;
    Reloader& operator=(const Reloader&) = delete;

    void OnInitialized() override {
        ++initialized;
        network.LoadRewarded("unit");
    }
    void OnInterstitialLoadFailed() override {}
    void OnInterstitialHidden() override {}
    void OnInterstitialShowFailed() override {}
    void OnRewardedShowFailed() override {}
    void OnRewardedLoadFailed() override {
        ++failures;
        // Asks for the next load from inside the callback, so one failed load leads to the next
        // with no call from the test. That chain is what Outcomes counts.
        network.LoadRewarded("unit");
    }
    void OnRewardedHidden() override {
        ++hides;
        network.LoadRewarded("unit");
    }
    void OnRewardedReceivedReward() override { ++rewards; }
};

StandInAdNetwork::Settings Fill(float fillRate, float loadSeconds) {
    StandInAdNetwork::Settings settings;
    settings.fillRate = fillRate;
    settings.loadSeconds = loadSeconds;
    return settings;
}

// The outcome of every load over `polls` polls of no time: 'F' filled, '-' not filled.
std::string Outcomes(std::uint64_t seed, float fillRate, int polls) {
    // Seeds the shared generator before anything is drawn from it, so equal arguments give an
    // equal string.
    engine::Random::InitState(seed);
    StandInAdNetwork network(Fill(fillRate, 0));
    Reloader listener(network);
    network.Initialize();
    std::string outcomes;
    int failures = 0;
    for (int i = 0; i < polls; ++i) {
        network.Poll(0);
        // Compares with the count seen so far, so a poll adds at most one '-'. The first poll only
        // initializes and adds nothing.
        if (listener.failures > failures) outcomes += '-', failures = listener.failures;
        if (network.IsRewardedReady("unit")) {
            outcomes += 'F';
            // Loading goes on only through the listener: showing and closing the ad leads to
            // OnRewardedHidden, which asks for the next load.
            network.ShowRewarded("unit", "test");
            network.Close();
        }
    }
    return outcomes;
}

} // namespace

TEST_CASE("the stand-in initializes on the next poll and loads in its load time") {
    StandInAdNetwork network(Fill(1, 1));
    Reloader listener(network);
    network.Initialize();
    CHECK_FALSE(network.IsInitialized());
    network.Poll(0);
    CHECK(network.IsInitialized());
    CHECK(listener.initialized == 1);
    // The load began inside the poll that initialized. Nine polls of 0.1 s make 0.9 s, short of
    // the 1 s load time; the tenth fills it.
    for (int i = 0; i < 9; ++i)
        network.Poll(0.1f);
    CHECK_FALSE(network.IsRewardedReady("unit"));
    network.Poll(0.1f);
    CHECK(network.IsRewardedReady("unit"));
    CHECK_FALSE(network.IsRewardedReady("another unit"));
    CHECK_FALSE(network.IsInterstitialReady("unit"));

    // Asked to initialize again (the next scene's service), it reports again.
    network.Initialize();
    // OnInitialized runs again and asks for a load of a unit that is already filled; the ready ad
    // must survive that.
    network.Poll(0);
    CHECK(listener.initialized == 2);
    CHECK(network.IsRewardedReady("unit"));
}

TEST_CASE("loads fill at the fill rate, drawn from the seeded generator") {
    const std::string first = Outcomes(11, 0.3f, 3000);
    CHECK(first == Outcomes(11, 0.3f, 3000));
    CHECK(first != Outcomes(12, 0.3f, 3000));
    const double filled = static_cast<double>(std::count(first.begin(), first.end(), 'F'));
    // doctest scales epsilon by one plus the larger value, so a share from about 0.17 to 0.44
    // passes.
    CHECK(filled / static_cast<double>(first.size()) == doctest::Approx(0.3).epsilon(0.1));

    // Never filled: retried at every poll, without a limit.
    const std::string never = Outcomes(11, 0, 500);
    // One poll of the 500 goes to initializing, which leaves 499 failed loads.
    CHECK(never == std::string(499, '-'));
    CHECK(Outcomes(11, 1, 10).find('-') == std::string::npos);
}

TEST_CASE("without a connection the stand-in never initializes, and says so once") {
    auto settings = Fill(1, 0);
    settings.offline = true;
    StandInAdNetwork network(settings);
    Reloader listener(network);
    engine::LogCapture log;
    network.Initialize();
    network.Initialize();
    for (int i = 0; i < 10; ++i)
        network.Poll(1);
    CHECK_FALSE(network.IsInitialized());
    CHECK(listener.initialized == 0);
    // A load asked for while offline is not filled either, and adds no second warning.
    network.LoadRewarded("unit");
    network.Poll(1);
    CHECK_FALSE(network.IsRewardedReady("unit"));
    CHECK(log.Count(engine::LogLevel::Warning) == 1);
    CHECK(log.Contains("[StandInAdNetwork] no connection"));
}

TEST_CASE("a shown ad answers no one once its listener is gone") {
    StandInAdNetwork network(Fill(1, 0));
    {
        Reloader listener(network);
        network.Initialize();
        // The first poll initializes and starts the load; the second completes it, as the load
        // time is zero.
        network.Poll(0);
        network.Poll(0);
        REQUIRE(network.IsRewardedReady("unit"));
        network.ShowRewarded("unit", "Revive");
    }
    CHECK(network.listener() == nullptr);
    network.Poll(10);
    // The ad outlived its listener and ten seconds of polling, so there is still one to close.
    CHECK(network.Close());
    network.Poll(0); // nothing to call: must not reach the destroyed listener
    CHECK(network.Shown() == nullptr);
}
