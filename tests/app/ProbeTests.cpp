// The probe's record of the screens: which panels are shown, line by line.
#include <doctest/doctest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "RunProcess.h"

using nlohmann::json;
using testing::ReadJsonLines;
using testing::RunProcess;
using testing::TempDir;

TEST_CASE("the probe names the shown panels: the policy alone on a first start, then home and currency, "
          "then the level panel in play") {
    TempDir dir;
    // PlayButton is clicked at 0.5 + 0.5 = 1.0 s and the quit comes at 2.5 s, so the sample times
    // below each fall inside one state: 0.3 before the acceptance, 0.8 between the two clicks, 2.4
    // in play.
    std::string script =
        dir.Write("script.txt", "0.5 click AcceptButton\n@PolicyAccepted+0.5 click PlayButton\n2.5 quit\n");
    auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", dir.File("data"), "--script",
                                                script, "--probe", dir.File("probe.jsonl")});
    REQUIRE(result.exitCode == 0);
    std::vector<json> lines = ReadJsonLines(dir.File("probe.jsonl"));
    // Guards the lambda, which takes lines.front(), and keeps the samples dense enough for the
    // nearest one to mean something.
    REQUIRE(lines.size() > 20);
    // The panels at the probe line nearest to a time.
    auto panelsAt = [&](double t) {
        const json* best = &lines.front();
        for (const json& line : lines)
            if (std::abs(line["t"].get<double>() - t) < std::abs((*best)["t"].get<double>() - t))
                best = &line;
        return (*best)["panels"];
    };
    // JSON arrays compare by order too: HomePanel has to come before CurrencyPanel.
    CHECK(panelsAt(0.3) == json::parse(R"(["PolicyPanel"])"));
    CHECK(panelsAt(0.8) == json::parse(R"(["HomePanel","CurrencyPanel"])"));
    CHECK(panelsAt(2.4) == json::parse(R"(["LevelPanel"])"));
}
