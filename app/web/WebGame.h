#pragma once
// The game in a browser page: the web backend, the saves in localStorage, the WebGL renderer, the
// browser's audio playing clips synthesized in the page, the content the page preloaded into its
// file system (/content, /fonts), the analytics collector (the page's window.stiltAnalyticsUrl, else
// the key asset's) fed by fetch from a queue in localStorage, and one frame per animation frame of
// the browser. The page has no command line and no tools: it plays, as a player would. Where the
// page offers the H5 ad-placement API the ads go through it, else through the stand-in network. A
// lost WebGL context stops the frames until the browser gives it back; then a new renderer makes
// every GL object again from what the engine keeps (meshes, textures, targets, the glyph atlases),
// and play goes on where it was.
#include <memory>
#include <string>

#include "engine/render/TextFonts.h"

namespace engine {
class CanvasRenderSource;
class EngineSystems;
class FrameDriver;
class RenderBackend;
class WebAdPlacementPage;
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
    std::unique_ptr<engine::RenderBackend> MakeRenderer(std::string& error) const;
    void UsePageAds();
    bool LoadContent();
    void OpenAnalytics();
    void StartGame();
    void Frame();
    bool HasGraphics();
    bool RestoreRenderer();
    static void FrameOf(void* game);
    static void Fail(const std::string& line);

    std::unique_ptr<engine::WebPlatform> platform;
    std::unique_ptr<engine::EngineSystems> systems;
    std::unique_ptr<engine::CanvasRenderSource> canvasSource;
    std::unique_ptr<engine::FrameDriver> driver;
    // The glyph atlases, kept for a renderer made again.
    engine::TextFonts fonts;
    // Lives as long as the network AdsSetup keeps, which is the page's.
    std::unique_ptr<engine::WebAdPlacementPage> adPage;
    int pauseListener = 0;
    bool firstFrameShown = false;
    int contextRestoresSeen = 0;
    bool rendererDropped = false;
    bool restoreFailed = false;
};
