#pragma once
// Reads GL's error flags at chosen points and reports the first error with where it was seen;
// later ones are only counted. Off, it costs nothing (release builds turn it off by default:
// reading the flags can stall a driver).
#include <string>

namespace engine {

class GlErrorCheck {
public:
    bool enabled = true;

    // Drains the error flags; false when any was set.
    bool Check(const char* where);
    int count() const { return errors; }
    // "GL_INVALID_OPERATION after DrawMesh"; empty while there was none.
    const std::string& first() const { return firstError; }
    void Clear();

    static const char* Name(unsigned code);

private:
    int errors = 0;
    std::string firstError;
};

} // namespace engine
