// The ads service over a page's ad-placement API (adBreak / adConfig): what the page reports for
// a break becomes the ads protocol's answers on the bus.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/platform/services/AdPlacementNetwork.h"

using ads_test::AdsFixture;
using ads_test::TestKeys;
using engine::AdBreakKind;
using engine::AdPlacementNetwork;
using Event = engine::AdPlacementNetwork::PageEvent;
using Lines = std::vector<std::string>;

namespace {

// Answers every break at once, from inside adBreak, as a page's API may; breaks are recorded.
struct ScriptedPage : engine::IAdPlacementPage {
    // Not owned. StartPage sets it before the network is installed, since Configure and Break
    // dereference it without a check.
    AdPlacementNetwork* network = nullptr;
    // When false, Configure stays silent and the network never hears Ready.
    bool answersConfigure = true;
    // Replayed in full for each break. An empty script reports nothing, which leaves the break
    // running until the test calls Hear itself.
    std::vector<Event> script;
    Lines breaks;

    void Configure() override {
        if (answersConfigure) network->Hear(Event::Ready);
    }
    void Break(AdBreakKind kind, std::string_view placement) override {
        // Recorded before the events are sent, as "reward Revive" or "next Revive", so a break
        // counts even when the page never answers it.
        breaks.push_back((kind == AdBreakKind::Reward ? "reward " : "next ") + std::string(placement));
        for (Event event : script)
            network->Hear(event);
    }
};

struct PlacementFixture : AdsFixture {
    ScriptedPage page;

    // The ads service, then the network, go before the page they use.
    ~PlacementFixture() {
        // The page is a member of this class and is destroyed before the base fixture's destructor
        // runs. Leaving this cleanup to the base would let the network outlive the page it was
        // built over.
        engine::Runtime::Reset();
        AdsSetup::Reset();
    }
    // A copy would hold a page whose network pointer still refers to the network built over the
    // original page.
    PlacementFixture(const PlacementFixture&) = delete;
    PlacementFixture& operator=(const PlacementFixture&) = delete;
    PlacementFixture() = default;

    void StartPage() {
        auto created = std::make_unique<AdPlacementNetwork>(page);
        // The raw pointer is taken before the move below empties the unique_ptr; ownership then
        // passes to AdsSetup.
        page.network = created.get();
        AdsSetup::Install(std::move(created), TestKeys());
        ads = engine::GameObject::Create("MediationAds")->AddComponent<MediationAds>();
    }
};

} // namespace

TEST_CASE_FIXTURE(PlacementFixture, "each break the page reports is answered as the ads protocol says") {
    struct Case {
        const char* what;
        AdType type;
        std::vector<Event> script;
        Lines answers;
    };
    // A viewed reward is answered twice, Watched and then Skipped when the break ends, so a
    // receiver has to act on the first answer. Started precedes the result even when no ad was
    // shown.
    const Case cases[] = {
        {"reward viewed",
         AdType::Rewarded,
         {Event::AdShown, Event::Viewed, Event::DoneShown},
         {"Started", "Rewarded Watched Revive", "Rewarded Skipped Revive"}},
        {"reward dismissed",
         AdType::Rewarded,
         {Event::AdShown, Event::Dismissed, Event::DoneShown},
         {"Started", "Rewarded Skipped Revive"}},
        {"reward viewed reported twice pays once",
         AdType::Rewarded,
         {Event::AdShown, Event::Viewed, Event::Viewed, Event::DoneShown},
         {"Started", "Rewarded Watched Revive", "Rewarded Skipped Revive"}},
        {"reward without an ad",
         AdType::Rewarded,
         {Event::DoneWithoutAd},
         {"Started", "Rewarded NotReady Revive"}},
        {"next shown",
         AdType::Interstitial,
         {Event::AdShown, Event::DoneShown},
         {"Started", "Interstitial Watched Revive"}},
        {"next without an ad (frequency capped)",
         AdType::Interstitial,
         {Event::DoneWithoutAd},
         {"Started", "Interstitial NotReady Revive"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // One fixture serves all the cases, so the service and network of the previous case are
        // torn down here, in the same order as in the destructor.
        engine::Runtime::Reset();
        AdsSetup::Reset();
        page.breaks.clear();
        page.script = c.script;
        StartPage();
        Frames(2);
        // Drops whatever startup put on the bus, so the first round compares only the answers to
        // its own request.
        Take();
        // Twice: every break leaves its unit ready for the next one.
        for (int round = 0; round < 2; ++round) {
            Request(c.type, "Revive");
            Frames(2);
            CHECK(Take() == c.answers);
        }
        const char* kind = c.type == AdType::Rewarded ? "reward Revive" : "next Revive";
        // Two rounds must give exactly two breaks of the kind that matches the ad type.
        CHECK(page.breaks == Lines{kind, kind});
    }
}

TEST_CASE_FIXTURE(PlacementFixture,
                  "a page that never reports ready answers NoConnection and runs no break") {
    // Has to be set before StartPage, or the page could already have reported Ready.
    page.answersConfigure = false;
    StartPage();
    Frames(3);
    Request(AdType::Rewarded, "MultiplyCurrency");
    // The refusal comes without a Started and without another frame being run.
    CHECK(Take() == Lines{"Rewarded NoConnection MultiplyCurrency"});
    CHECK(page.breaks.empty());
}

TEST_CASE_FIXTURE(
    PlacementFixture,
    "a break still running refuses the next one, and ends for nobody once the service is gone") {
    StartPage();
    Frames(2);
    // StartPage installed this concrete type, which is what makes the unchecked cast valid.
    auto* network = static_cast<AdPlacementNetwork*>(AdsSetup::Network());
    Request(AdType::Rewarded, "Revive"); // the page says nothing yet: the ad is on screen
    Frames(1);
    CHECK(network->breakRunning());
    Request(AdType::Rewarded, "Revive");
    // Started belongs to the first request and NotReady to the second, which was refused without
    // reaching the page.
    CHECK(Take() == Lines{"Started", "Rewarded NotReady Revive"});
    CHECK(page.breaks.size() == 1);

    engine::Destroy(ads->gameObject());
    // The frame lets the destruction take effect before the page's late events arrive.
    Frames(1);
    network->Hear(Event::Viewed);
    network->Hear(Event::DoneShown);
    network->Poll(0); // must not reach the destroyed service
    // The break has to end even with nobody to answer; otherwise the network would go on reporting
    // it as running.
    CHECK_FALSE(network->breakRunning());
    CHECK(Take().empty());
}
