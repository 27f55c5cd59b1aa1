#pragma once
// A list of listeners for one UI event (a click, a new toggle or slider value). Listeners may add
// or remove listeners, even themselves, while the event runs: additions wait for the next Invoke,
// removals take effect at once. A throwing listener is logged and the others still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using UiListenerId = std::uint32_t;

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        UiListenerId id = nextId++;
        entries.push_back(std::make_unique<Entry>(Entry{id, std::move(listener), false}));
        return id;
    }

    // False when no live listener has that id.
    bool RemoveListener(UiListenerId id) {
        for (auto& entry : entries)
            if (entry->id == id && !entry->removed) {
                Drop(*entry);
                return true;
            }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& entry : entries)
            entry->removed = true;
        hasRemoved = true;
        if (invokeDepth == 0) Compact();
    }

    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& entry : entries)
            count += entry->removed ? 0 : 1;
        return count;
    }

    void Invoke(Args... args) {
        ++invokeDepth;
        // Entries live behind pointers, so a listener that adds another (and makes the vector
        // grow) does not move the function that is running.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries[i];
            if (entry.removed) continue;
            try {
                entry.listener(args...);
            } catch (const std::exception& e) {
                Log::Error("UiEvent", std::string("a listener failed: ") + e.what());
            } catch (...) {
                Log::Error("UiEvent", "a listener failed with an unknown exception");
            }
        }
        if (--invokeDepth == 0) Compact();
    }

private:
    struct Entry {
        UiListenerId id;
        Listener listener;
        bool removed;
    };

    void Drop(Entry& entry) {
        entry.removed = true;
        hasRemoved = true;
        if (invokeDepth == 0) Compact();
    }

    void Compact() {
        if (!hasRemoved) return;
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        hasRemoved = false;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    UiListenerId nextId = 1;
    int invokeDepth = 0;
    bool hasRemoved = false;
};

} // namespace engine
