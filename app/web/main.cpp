// stilt-runner in a browser page: starts the game and returns; the browser then runs its frames.
#include "WebGame.h"

int main() {
    // Lives as long as the page: the frames run after main has returned.
    static WebGame game;
    return game.Start() ? 0 : 1;
}
