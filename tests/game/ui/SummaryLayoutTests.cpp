// The level summary and the home screen's gain currency button on common phone shapes, notched or
// not, in every language, with every button of the summary in.
#include "ScreenLayoutCheck.h"
#include "src/scene/SummaryScene.h"
#include "src/ui/panels/LevelSummaryPanel.h"

using layout_test::CheckScreen;
using layout_test::LayoutFixture;

TEST_CASE_FIXTURE(LayoutFixture, "the summary and the gain button fit every phone shape in every language") {
    ForEveryPhone(stilt::BuildLevelSummaryScreens, [] {
        ShowOnly({"HomePanel", "CurrencyPanel"});
        CheckScreen("home with the gain button");
        ShowOnly({"LevelSummaryPanel", "CurrencyPanel"});
        // The buttons as the conversion leaves them: all three in.
        RunFor(5);
        CheckScreen("summary");
    });
}
