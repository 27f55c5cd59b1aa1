// The screens on common phone shapes, with and without a notch, in the longest translations: no
// text or button cut off, overlapping another or outside the safe area. Walks the screen rects of
// the UI tree as a player would see them once the panels have settled.
#include "ScreenLayoutCheck.h"
#include "src/scene/ReviveScene.h"

using layout_test::CheckScreen;
using layout_test::LayoutFixture;

TEST_CASE_FIXTURE(LayoutFixture,
                  "every screen fits 9:16, 9:19.5 and 3:4 phones, notched or not, in every language") {
    ForEveryPhone(stilt::BuildRevive, [] {
        ShowOnly({"PolicyPanel"});
        CheckScreen("policy");
        ShowOnly({"HomePanel", "CurrencyPanel"});
        CheckScreen("home");
        ShowOnly({"LevelPanel"});
        CheckScreen("level");
        ShowOnly({"RevivePanel", "CurrencyPanel"});
        CheckScreen("revive");
    });
}
