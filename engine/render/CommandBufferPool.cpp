/*
 * Hands out command buffers for reuse and creates one only when none is idle. `all` owns the
 * buffers until the process ends, while `free` lists the idle ones, so a buffer in use appears in
 * `all` alone.
 */
#include "engine/render/CommandBufferPool.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {
namespace {
struct PooledBuffers {
    std::vector<std::unique_ptr<CommandBuffer>> all;
    std::vector<CommandBuffer*> free;
};
PooledBuffers& Buffers() {
    static PooledBuffers pool;
    return pool;
}
} // namespace

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    PooledBuffers& p = Buffers();
    CommandBuffer* buffer;
    if (p.free.empty()) {
        p.all.push_back(std::make_unique<CommandBuffer>());
        buffer = p.all.back().get();
    } else {
        buffer = p.free.back();
        p.free.pop_back();
    }
    buffer->name.assign(name);
    buffer->Clear();
    return buffer;
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    PooledBuffers& p = Buffers();
    if (!buffer || std::find(p.free.begin(), p.free.end(), buffer) != p.free.end()) return;
    // A foreign buffer on the free list could be handed out again after its owner destroyed it.
    bool owned =
        std::any_of(p.all.begin(), p.all.end(), [buffer](const auto& b) { return b.get() == buffer; });
    if (!owned) return;
    buffer->Clear();
    p.free.push_back(buffer);
}

} // namespace engine
