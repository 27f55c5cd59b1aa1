#pragma once
// The game in a browser page: the web backend, the saves in localStorage, the WebGL renderer, the
// browser's audio playing clips synthesized in the page, the content the page preloaded into its
// file system (/content, /fonts), the analytics collector (the page's window.stiltAnalyticsUrl, else
// the key asset's) fed by fetch from a queue in localStorage, and one frame per animation frame of
// the browser. The page has no command line and no tools: it plays, as a player would.
#include <memory>
#include <string>

namespace engine {
class CanvasRenderSource;
class EngineSystems;
class FrameDriver;
class WebPlatform;
} // namespace engine

class WebGame {
public:
    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Sets everything up and hands the frames to the browser; false (said on the page) when the
    // game cannot run here.
    bool Start();

private:
    bool StartPlatform();
    void OpenSaves();
    bool StartRenderer();
    bool LoadContent();
    void OpenAnalytics();
    void StartGame();
    void Frame();
    static void FrameOf(void* game);
    static void Fail(const std::string& line);

    std::unique_ptr<engine::WebPlatform> platform;
    std::unique_ptr<engine::EngineSystems> systems;
    std::unique_ptr<engine::CanvasRenderSource> canvasSource;
    std::unique_ptr<engine::FrameDriver> driver;
    int pauseListener = 0;
    bool firstFrameShown = false;
};
