#pragma once
// The ear of the game: a master volume and a pause for every sound at once (settings screen,
// application pause). The audio system hands both to the backend every frame.
namespace engine {

struct AudioListener {
    static inline float volume = 1;
    static inline bool pause = false;

    static void Reset() {
        volume = 1;
        pause = false;
    }
};

} // namespace engine
