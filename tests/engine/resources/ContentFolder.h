#pragma once
// A throwaway content folder: <temp>/content is the content root while the fixture lives, and
// <temp>/secret.txt sits just outside it, so a path that escapes the root would find a real file.
#include "engine/resources/Resources.h"

#include <doctest/doctest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::resources_test {

class ContentFolder {
public:
    ContentFolder() : previousRoot(Resources::ContentRoot()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stilt-content-XXXXXX").string();
        REQUIRE(mkdtemp(pattern.data()) != nullptr);
        base = pattern;
        std::filesystem::create_directories(Root());
        WriteOutside("secret.txt", "outside the content root");
        Resources::SetContentRoot(Root());
    }
    ~ContentFolder() {
        Resources::SetContentRoot(previousRoot);
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    std::filesystem::path Root() const { return base / "content"; }

    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((Root() / relative).parent_path());
        std::ofstream(Root() / relative, std::ios::binary) << text;
    }

    void WriteOutside(const std::filesystem::path& relative, const std::string& text) const {
        std::ofstream(base / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path previousRoot;
    std::filesystem::path base;
};

} // namespace engine::resources_test
