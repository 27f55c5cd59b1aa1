#pragma once
// JSON data assets looked up by class. A class registers the content file it comes from and a
// loader that turns the text into an instance:
//   DataAssets::Register<Design>("design.json", &Design::Load);
//   const Design* design = DataAssets::Get<Design>();
// The first Get reads and parses the file; later ones return the same instance. A bad file (missing,
// unreadable, rejected by the loader, or a loader that throws) is logged once, naming the file and
// the problem, and Get returns nullptr from then on without trying again. Loaders receive the text,
// so this header stays free of the JSON library (loaders use JsonRead.h in their .cpp).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class DataAssets {
public:
    // Returns the asset, or nullptr and a reason in error (the file name is added if missing).
    template <class T>
    using Loader = std::function<std::unique_ptr<T>(std::string_view jsonText, std::string& error)>;

    // Registering a class again replaces its file and loader and forgets what was loaded.
    template <class T> static void Register(std::string relativePath, Loader<T> loader) {
        RegisterErased(typeid(T), std::move(relativePath),
                       [load = std::move(loader)](std::string_view text, std::string& error) {
                           return std::shared_ptr<const void>(load(text, error));
                       });
    }

    template <class T> static const T* Get() { return static_cast<const T*>(GetErased(typeid(T))); }

    template <class T> static bool IsRegistered() { return IsRegisteredErased(typeid(T)); }

    // Forgets loaded assets (and failures) but keeps registrations: the next Get reads again.
    static void Unload();
    // Forgets registrations and assets alike (tests).
    static void Clear();

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(std::string_view, std::string&)>;

    static void RegisterErased(std::type_index type, std::string relativePath, ErasedLoader loader);
    static const void* GetErased(std::type_index type);
    static bool IsRegisteredErased(std::type_index type);
};

} // namespace engine
