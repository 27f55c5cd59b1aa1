#pragma once
// Reusable command buffers: a pass takes one each frame and gives it back, so recording costs
// no allocation once the pool has warmed up.
#include <string_view>

#include "engine/render/CommandBuffer.h"

namespace engine {

class CommandBufferPool {
public:
    // The buffer stays owned by the pool; it comes back empty.
    static CommandBuffer* Get(std::string_view name = {});
    // Giving back a buffer twice, or one not from the pool, is ignored.
    static void Release(CommandBuffer* buffer);
};

} // namespace engine
