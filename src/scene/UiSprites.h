#pragma once
// The shapes the screens are drawn with, painted in code into textures once per process and
// shared by every scene: rounded buttons and cards, pills, round icon buttons and the coin. Each
// shape is one texture, so each button is one draw. Shapes are white (or light grey where they
// shade) so the image colour tints them; the coin keeps its own colours.
namespace engine {
class Texture;
}

namespace stilt {

class UiSprites {
public:
    // A rounded rectangle of that aspect, `radius` in the same units as the size; with `lip`, its
    // lowest part is a darker band, so a button stands up from the screen.
    static engine::Texture* RoundedRect(int width, int height, int radius, bool lip);
    // A rounded rectangle whose ends are half circles (bars and tags).
    static engine::Texture* Pill(int width, int height) {
        return RoundedRect(width, height, height / 2, false);
    }
    // White discs carrying a dark icon.
    static engine::Texture* BackButton();
    static engine::Texture* SettingsButton();
    static engine::Texture* CollectionButton();
    static engine::Texture* Coin();
    // The settings screen: round badges with a white glyph, and the two faces of an on/off switch
    // (a track with its knob), in their own colours.
    static engine::Texture* MusicBadge();
    static engine::Texture* SoundBadge();
    static engine::Texture* VibrationsBadge();
    static engine::Texture* SwitchOff();
    static engine::Texture* SwitchOn();
};

} // namespace stilt
