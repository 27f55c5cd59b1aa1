#pragma once
// The base of the seven effect records of the post-processing pass. A record switches its
// shader keyword on the uber material and pushes its values as global shader values; a record
// class that forgets to do so says so in the log instead of configuring anything.
#include <string>

namespace engine {
class Material;
}

class PostprocessSettings {
public:
    static constexpr const char* NoKeyword = "NO_KEYWORD";

    PostprocessSettings() = default;
    explicit PostprocessSettings(std::string keyword) : shader_keyword(std::move(keyword)) {}
    virtual ~PostprocessSettings() = default;

    bool enabled = false;
    std::string shader_keyword = NoKeyword;

    virtual void SetPropertiesToMaterial(engine::Material& material);

protected:
    // Keyword on and values pushed when `active`; otherwise only the keyword off (the globals keep
    // their last values).
    void ApplyKeyword(engine::Material& material, int keywordId, bool active);
};
