#pragma once
// A content folder of its own for translation tables, with the localization and the system
// language back to unloaded and detected when the test ends.
#include <string>

#include "engine/platform/Application.h"
#include "engine/resources/ContentFolder.h"
#include "src/core/localization/LocalizationManager.h"

namespace localization_test {

struct LocalizationFixture {
    engine::resources_test::ContentFolder content;

    LocalizationFixture() { Reset(); }
    ~LocalizationFixture() { Reset(); }

    void Table(const std::string& name, const std::string& text) const {
        content.Write("Localization/" + name + ".tsv", text);
    }
    // Loads the tables afresh with `language` as the device's.
    static void Start(const char* language) {
        LocalizationManager::Reset();
        engine::Application::SetSystemLanguage(language);
        LocalizationManager::TryInitialize();
    }

private:
    static void Reset() {
        LocalizationManager::Reset();
        engine::Application::Reset();
    }
};

} // namespace localization_test
