#pragma once
// Three buttons that open the game's pages on social networks. A click opens the network's app
// address (on a phone with that app, the app comes up and the game goes to the background); one
// second of game time later, unless the game went to the background meanwhile, the web address
// opens instead.
//
// App addresses come from designer data and go to the system's opener, so only the exact schemes
// of AppSchemes are opened (the Awake registers them with engine::Url); any other address is
// refused with a warning and the web page follows as for an app that is not installed. Web
// addresses pass the opener's own check (https or http).
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/core/assets/StringVariable.h"

namespace engine {
class Button;
}

class SocialMediaButtons : public engine::Behaviour {
public:
    static constexpr std::array<std::string_view, 4> AppSchemes{"fb", "instagram", "twitter", "https"};
    static constexpr float WebFallbackSeconds = 1;

    struct Network {
        engine::Ref<engine::Button> button;
        engine::Ref<StringVariable> webAddress;
        engine::Ref<StringVariable> appAddress;
    };

    // Designer data.
    Network facebook;
    Network instagram;
    Network twitter;

    // Follows the application: set while it is paused or without focus.
    bool isPaused = false;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void OnFacebookClicked() { OpenNetwork(facebook); }
    void OnInstagramClicked() { OpenNetwork(instagram); }
    void OnTwitterClicked() { OpenNetwork(twitter); }

    // True when the address's scheme is one of AppSchemes, exactly (letter case aside).
    static bool IsAllowedAppAddress(std::string_view address);

private:
    void OpenNetwork(const Network& network);
    engine::Routine OpenRoutine(std::string appAddress, std::string webAddress);
    void Went(bool away);

    // The game went to the background since the latest app address was opened.
    bool leftForApp = false;
};
