#pragma once
// Which collector the analytics records are posted to: the address the run was given (the
// command line's --analytics-url, the page's setting on the web), else the one the key asset
// names (entry analyticsCollectorUrl), else none, and the records stay local. An address in the
// key asset that is no collector address is one error naming the entry, never the address,
// which may carry a secret; messages show only its redacted form.
#include <optional>
#include <string_view>

#include "engine/platform/services/CollectorUrl.h"

class AnalyticsCollectorChoice {
public:
    // Reads the key asset (KeyManagerLoader) when nothing was given.
    static std::optional<engine::CollectorUrl> Choose(const std::optional<engine::CollectorUrl>& given);
    // The choice from the key asset's plain text of the entry.
    static std::optional<engine::CollectorUrl> FromKeyAsset(std::string_view address);
};
