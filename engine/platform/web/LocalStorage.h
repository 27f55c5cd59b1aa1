#pragma once
// The browser's localStorage as a DocumentStorage: one item per document, each setItem replacing
// it whole. A quota error is "full"; a storage the browser will not hand out (private mode,
// storage switched off, a sandboxed frame) is "refused".
#include "engine/prefs/DocumentStorage.h"

namespace engine {

class LocalStorage final : public DocumentStorage {
public:
    Status Read(std::string_view name, std::string& text) override;
    Status Write(std::string_view name, std::string_view text) override;
    std::string_view Description() const override { return "localStorage"; }
};

} // namespace engine
