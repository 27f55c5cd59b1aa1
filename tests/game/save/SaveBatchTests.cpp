/*
 * Makes three changes, two in the game state and one in the settings, inside nested SaveBatch
 * scopes. At each stage it compares the store's text and the fixture's flush count with what
 * reached the backend. A restart over the same backend then shows that the values load again.
 */
#include <doctest/doctest.h>

#include "src/core/save/CurrencySavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/MusicSettingSavable.h"
#include "src/core/save/SaveBatch.h"
#include "tests/game/save/SaveFixture.h"

using testing::SaveFixture;

TEST_CASE("a save batch writes the changes of both sets in one flush when its outermost scope closes") {
    SaveFixture f;
    auto currency = GameState::Default().Get<CurrencySavable>();
    auto level = GameState::Default().Get<LevelIndexSavable>();
    auto music = GameSettings::Default().Get<MusicSettingSavable>();
    // Read before the baseline is taken, so that anything a first read does to the store is
    // already part of it.
    currency->value();
    level->value();
    music->value();
    const int flushes = f.Flushes();
    const std::string stateBefore = f.Flushed(GameState::Key);
    {
        SaveBatch outer;
        currency->SetValue(50);
        {
            SaveBatch inner;
            level->SetValue(3);
            // Reports success while the outer batch is still open; the flush count below shows
            // that it wrote nothing.
            CHECK(inner.Commit());
        }
        music->SetValue(false);
        // The store has every change already, permanent storage none of them.
        CHECK(f.Flushes() == flushes);
        CHECK(f.Flushed(GameState::Key) == stateBefore);
        CHECK(f.Document(GameState::Key) != stateBefore);
        CHECK(SaveBatch::IsOpen());
    }
    CHECK_FALSE(SaveBatch::IsOpen());
    // Three changes in two sets, yet the count rises by one.
    CHECK(f.Flushes() == flushes + 1);
    CHECK(f.Flushed(GameState::Key) == f.Document(GameState::Key));
    CHECK(f.Flushed(GameSettings::Key) == f.Document(GameSettings::Key));

    f.Restart();
    CHECK(GameState::Default().Get<CurrencySavable>()->value() == 50);
    CHECK(GameState::Default().Get<LevelIndexSavable>()->value() == 3);
    CHECK_FALSE(GameSettings::Default().Get<MusicSettingSavable>()->value());

    // Without a batch every change flushes by itself again.
    GameState::Default().Get<CurrencySavable>()->SetValue(51);
    CHECK(f.Flushes() == flushes + 2);
}
