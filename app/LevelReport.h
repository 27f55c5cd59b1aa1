#pragma once
// One line on standard output for every level that ends, while it lives, so a headless run of the
// built-in player can be followed and grepped level by level:
//   {"level":1,"result":"Completed","score":23,"seconds":8.12}
// level: the number the player sees (saved index + 1); result: Completed, Failed or Exited;
// score: the coins of the run; seconds: game time from LevelStarted to LevelFinished.
class LevelFinished;
class LevelStarted;

class LevelReport {
public:
    LevelReport();
    ~LevelReport();
    LevelReport(const LevelReport&) = delete;
    LevelReport& operator=(const LevelReport&) = delete;

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelFinished(const LevelFinished& e);

    double startedAt = -1;
};
