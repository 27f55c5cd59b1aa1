/*
 * Connects an AdPlacementNetwork to the adBreak and adConfig functions of the host page. Configure
 * and Break hand the network's pointer to scripts, whose callbacks bring it back with an event
 * code to one exported function, which calls Hear. The page holds that pointer for as long as it
 * may call back, so the network must outlive those callbacks.
 */
#include "engine/platform/web/WebAdPlacementPage.h"

#include <emscripten.h>

#include <string>

namespace {

using Event = engine::AdPlacementNetwork::PageEvent;

// The codes the page's callbacks pass back, in PageEvent's order.
static_assert(static_cast<int>(Event::Ready) == 0 && static_cast<int>(Event::AdShown) == 1 &&
              static_cast<int>(Event::Viewed) == 2 && static_cast<int>(Event::Dismissed) == 3 &&
              static_cast<int>(Event::DoneShown) == 4 && static_cast<int>(Event::DoneWithoutAd) == 5);

} // namespace

extern "C" {
// The page's callbacks land here, outside any frame.
EMSCRIPTEN_KEEPALIVE void stilt_ad_placement_heard(engine::AdPlacementNetwork* network, int event) {
    // The range is checked before the cast, so a code outside the enum never reaches Hear.
    if (network && event >= 0 && event <= static_cast<int>(Event::DoneWithoutAd))
        network->Hear(static_cast<Event>(event));
}
}

// clang-format off
EM_JS(int, stilt_ads_offered, (), {
    return typeof window.adBreak === 'function' && typeof window.adConfig === 'function' ? 1 : 0;
});

// Ready is told from the page's onReady callback, not by this call returning.
EM_JS(void, stilt_ads_configure, (void* network), {
    function tell(code) { Module['_stilt_ad_placement_heard'](network, code); }
    try {
        window.adConfig({ preloadAdBreaks: 'on', sound: 'on', onReady: function() { tell(0); } });
    } catch (e) {
        // Never ready: the ads service answers NoConnection, as without a network.
        console.warn('[WebAdPlacementPage] adConfig failed: ' + e);
    }
});

EM_JS(void, stilt_ads_break, (void* network, int reward, const char* name), {
    function tell(code) { Module['_stilt_ad_placement_heard'](network, code); }
    var ended = false;
    var placement = {
        type: reward ? 'reward' : 'next',
        name: UTF8ToString(name),
        beforeAd: function() { tell(1); },
        afterAd: function() {},
        adBreakDone: function(info) {
            // The catch below also calls this function, so the flag keeps a break from being
            // reported as done twice.
            if (ended) return;
            ended = true;
            var status = info && info.breakStatus;
            // A status of 'viewed' gives 4; 'error', another status or a missing info gives 5.
            tell(status === 'viewed' || status === 'dismissed' ? 4 : 5);
        }
    };
    if (reward) {
        // A rewarded advertisement waits for showAdFn; it is called at once, so no further
        // question is put to the player here.
        placement.beforeReward = function(showAdFn) { tell(1); showAdFn(); };
        placement.adViewed = function() { tell(2); };
        placement.adDismissed = function() { tell(3); };
    }
    try {
        window.adBreak(placement);
    } catch (e) {
        console.warn('[WebAdPlacementPage] adBreak failed: ' + e);
        // A break that throws still ends, with code 5, so whoever waits for its end hears of it.
        placement.adBreakDone({ breakStatus: 'error' });
    }
});
// clang-format on

namespace engine {

bool WebAdPlacementPage::PageOffersAds() {
    return stilt_ads_offered() != 0;
}

void WebAdPlacementPage::Configure() {
    stilt_ads_configure(network);
}

void WebAdPlacementPage::Break(AdBreakKind kind, std::string_view placement) {
    // The script reads the name up to a terminating zero, which a string_view need not have. It
    // copies the name before returning, so a local string lives long enough.
    std::string name(placement);
    stilt_ads_break(network, kind == AdBreakKind::Reward ? 1 : 0, name.c_str());
}

} // namespace engine
