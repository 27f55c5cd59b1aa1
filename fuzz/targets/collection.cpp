// collection.json, with no models so that every entry's template is empty.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/collection/CollectionLoader.h"
#include "src/collection/ItemCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto noModel = [](const CollectibleDefinition&) { return engine::Prefab<Player>{}; };
    CollectionLoader::Parse("collection.json", text, noModel, error);
    return 0;
}
