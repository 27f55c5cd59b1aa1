#pragma once
// Fills a composite format ("{0} coins") with a whole number, into a string the caller keeps, so
// labels that change every frame reuse their capacity instead of allocating.
#include <string>
#include <string_view>

class NumberFormat {
public:
    // Every "{0}" of `format` becomes `value` in decimal; the rest is copied as it is.
    static void Write(std::string_view format, int value, std::string& out);
};
