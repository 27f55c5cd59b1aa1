#pragma once
// A service key as the key asset holds it: never the plain text, only its UTF-16 code units
// scrambled with a per-value savedKey and the class-wide KEY, so the keys cannot be read off the
// packaged data with a text search. This hides keys from casual reading; it is not encryption, and
// anyone with the program can undo it.
//
// The scramble of one code unit c is (c ^ savedKey ^ KEY) & 0xFFFF; it is its own inverse. A
// scrambled unit may land in the surrogate range on its own, which is why the stored form is a
// sequence of code units and never a string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace KeyManagement::Internal {

class SecureAssetString {
public:
    // Mixed into every code unit; the key asset is written and read with the same value, so
    // changing it makes every shipped asset unreadable.
    static constexpr std::int32_t KEY = 0x3A6D91C5;

    SecureAssetString() = default;
    // SetValue(value); a value that is not UTF-8 leaves the string empty.
    explicit SecureAssetString(std::string_view value) { SetValue(value); }
    // An already scrambled pair, stored unchanged.
    SecureAssetString(std::u16string scrambled, std::int32_t key)
        : savedValue(std::move(scrambled)), savedKey(key) {}

    // Draws a new savedKey and stores value scrambled with it. False (nothing changed) when value
    // is not UTF-8.
    bool SetValue(std::string_view value);
    // The plain text; empty when the stored units do not decode (TryGetValue tells the two apart).
    std::string GetValue() const;
    // False when the unscrambled units hold an unpaired surrogate; badUnit then names its index.
    bool TryGetValue(std::string& out, std::size_t* badUnit = nullptr) const;
    // SetValue(GetValue() + value): the whole text is scrambled again under a new savedKey.
    bool AppendValue(std::string_view value);
    std::string ToString() const { return GetValue(); }

    std::u16string savedValue;
    std::int32_t savedKey = 0;

private:
    static std::u16string Scramble(std::u16string_view units, std::int32_t key);
    static std::int32_t DrawKey();
};

} // namespace KeyManagement::Internal
