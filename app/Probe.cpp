/*
 * Samples the game after the late updates and appends one JSON line per interval to the output
 * file. AfterLateUpdate decides when a line is due, Describe builds it from the current game
 * manager, character, coin totals and render statistics, and the two helpers append the parts of
 * variable length. The line buffer is a member, so its storage is reused from one sample to the
 * next.
 */
#include "Probe.h"

#include <cstdio>

#include "OutputFile.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RenderPipeline.h"
#include "engine/resources/JsonText.h"
#include "src/character/CharacterController.h"
#include "src/game/GameManager.h"
#include "src/level/Coin.h"
#include "src/ui/panels/Panel.h"

namespace {

// Panel objects carry their class names; the escapes only keep an odd name from breaking the line.
void AppendShownPanels(std::string& out) {
    // The leading comma relies on earlier fields being in the object already.
    out += ",\"panels\":[";
    bool first = true;
    for (const Panel* panel : Panel::All()) {
        if (!panel->isShown()) continue;
        if (!first) out += ',';
        first = false;
        out += '"';
        for (char c : panel->gameObject()->name) {
            if (c == '"' || c == '\\') out += '\\';
            // Control characters are dropped. The cast keeps UTF-8 bytes of 0x80 and above, which
            // would compare as negative where char is signed.
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
        out += '"';
    }
    out += ']';
}

// The id of the model that is shown, or null while none is.
void AppendRunningCharacter(const GameManager& manager, std::string& out) {
    out += ",\"character\":";
    // The first active player in list order wins; empty references are skipped.
    for (const auto& ref : manager.players)
        if (const Player* player = ref.get(); player && player->gameObject()->activeSelf()) {
            engine::AppendJsonString(out, player->UniqueId());
            return;
        }
    out += "null";
}

} // namespace

Probe::Probe(OutputFile& out) : file(out) {
    // Room for a line with every panel shown, so that writing one never allocates.
    line.reserve(1024);
}

void Probe::AfterLateUpdate() {
    double now = engine::Time::timeAsDouble;
    // The small tolerance accepts a time that rounding left just short of the due time.
    if (now + 1e-9 < next) return;
    // Counted from this sample, not from the planned time: a line at 0.12 s makes 0.22 s due,
    // which 0.03 s frames reach at 0.24 s. It is set before Describe, so a failed sample also
    // waits a full interval.
    next = now + Interval;
    if (!Describe(line)) return;
    line += '\n';
    file.Write(line.data(), line.size());
}

// After false the string may be untouched or half built, so use it only after true.
bool Probe::Describe(std::string& line) {
    const GameManager* manager = GameManager::instance;
    const CharacterController* character = CharacterController::instance;
    if (!manager || !character) return false;
    engine::Vector3 p = character->transform()->position();
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer,
                          "{\"t\":%.3f,\"frame\":%lld,\"stage\":\"%s\",\"x\":%.3f,\"y\":%.3f,\"z\":%.3f,"
                          "\"sideLength\":%.2f,\"visualLength\":%.2f,\"split\":%.3f,\"speed\":%.2f,"
                          "\"boost\":%.2f,\"score\":%d,\"multiplier\":%d",
                          engine::Time::timeAsDouble, static_cast<long long>(engine::Time::frameCount),
                          ToString(manager->gameStage), p.x, p.y, p.z, character->SideLength(),
                          character->sideLengthVisual, character->Split(), character->CurrentSpeed(),
                          character->speedBoost, Coin::scoreTotal, Coin::scoreMultiplier);
    // snprintf returns the length it needed, so 512 or more means the text was cut; a cut object
    // is dropped, not written.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return false;
    line.assign(buffer, static_cast<std::size_t>(n));
    AppendShownPanels(line);
    AppendRunningCharacter(*manager, line);
    // What the last frame cost the renderer, when something renders (a window or a screenshot).
    const engine::RenderPipeline* pipeline = engine::RenderPipeline::Current();
    // Without a current pipeline that the runtime has as a system, both fields are left out
    // instead of written as zero, so a reader must treat them as optional.
    if (pipeline && engine::Runtime::HasSystem(pipeline)) {
        const engine::RenderStats& stats = pipeline->stats();
        n = std::snprintf(buffer, sizeof buffer, ",\"drawCalls\":%d,\"triangles\":%lld", stats.drawCalls,
                          static_cast<long long>(stats.triangles));
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return false;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    line += '}';
    return true;
}
