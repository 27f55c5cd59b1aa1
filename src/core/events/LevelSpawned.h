/*
 * Passes the new level to listeners by pointer.
 */
#pragma once
// A level content asset was just instantiated.
#include "src/core/events/Event.h"

class CustomLevel;

class LevelSpawned : public Nimbo::Event<LevelSpawned> {
public:
    static constexpr const char* ClassName = "LevelSpawned";
    LevelSpawned() = default;
    explicit LevelSpawned(const ::CustomLevel* customLevel) : CustomLevel(customLevel) {}

    // Not owned: the level must stay alive until the event is delivered.
    const ::CustomLevel* CustomLevel = nullptr;
};
