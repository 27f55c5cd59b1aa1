/*
 * Measures text, wraps it to its rect and picks a font size, caching the result. `Refresh`
 * compares the inputs with those of the cached layout and redoes the work only on a difference.
 * Best fit comes before the final wrap, because line breaks depend on the chosen size. All
 * measuring goes through `Measure`, which uses the installed function or else the built-in
 * estimate.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Continuation bytes of UTF-8 have the form 10xxxxxx and belong to the character before them. The
// byte at `at` is always counted, so the result is at least 1 and the cutting loop in `Wrap` moves
// on even through malformed text. `at` must lie inside the string.
std::size_t CodePointLength(std::string_view value, std::size_t at) {
    std::size_t end = at + 1;
    while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

} // namespace

void Text::SetMeasureFunction(MeasureFunction function) {
    // Cached layouts notice the change because `Refresh` compares the function they were measured
    // with.
    measure = function;
}

// Counts code points, not bytes, so UTF-8 translations are not measured as wider than they are.
Vector2 Text::EstimateSize(std::string_view value, int size, float spacing) {
    if (value.empty()) return {};
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : value) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Only bytes that start a character count. "ab\ncde" gives 2 lines and a longest of 3; a
        // newline at the end adds one more line to the height.
        if ((c & 0xC0) != 0x80) longest = Mathf::Max(longest, ++current);
    }
    float em = static_cast<float>(size);
    return {longest * em * EstimatedAdvance, lines * em * EstimatedLineHeight * spacing};
}

Vector2 Text::Measure(std::string_view value, int size, float spacing) {
    return measure ? measure(value, size, spacing) : EstimateSize(value, size, spacing);
}

// Greedy: each line takes words while they fit; a word that fits no line alone is cut between
// characters. Only changes of the text or its rect come here, so the copies do not matter.
void Text::Wrap(std::string_view value, int size, float spacing, float width, std::string& out) {
    // Cleared before `value` is read, so `value` must not be a view into `out`.
    out.clear();
    auto fits = [&](std::string_view line) { return Measure(line, size, spacing).x <= width; };
    std::string line;
    auto placeWord = [&](std::string_view word) {
        // With room for 5 equally wide characters, "ab cde fghijklm" becomes "ab", "cde", "fghij"
        // and "klm": "ab cde" is too long, so "ab" is written out, and the last word is cut after
        // its fifth character.
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (fits(candidate)) {
            line = std::move(candidate);
            return;
        }
        if (!line.empty()) {
            out += line;
            out += '\n';
            line.clear();
        }
        for (std::size_t at = 0; at < word.size();) {
            std::size_t length = CodePointLength(word, at);
            std::string longer = line + std::string(word.substr(at, length));
            // A line takes at least one character even if that alone is too wide; otherwise empty
            // lines would be written.
            if (!line.empty() && !fits(longer)) {
                out += line;
                out += '\n';
                line.assign(word.substr(at, length));
            } else {
                line = std::move(longer);
            }
            at += length;
        }
    };
    std::size_t start = 0;
    while (true) {
        std::size_t end = value.find_first_of(" \n", start);
        std::string_view word = value.substr(start, end == std::string_view::npos ? value.npos : end - start);
        placeWord(word);
        if (end == std::string_view::npos) break;
        if (value[end] == '\n') {
            // Newlines in the text are kept, including empty lines, whatever room the line has
            // left.
            out += line;
            out += '\n';
            line.clear();
        }
        start = end + 1;
    }
    out += line;
}

Vector2 Text::MeasureAt(int size) const {
    if (horizontalOverflow == HorizontalWrapMode::Overflow) return Measure(text, size, lineSpacing);
    RectTransform* rt = rectTransform();
    if (!rt) return Measure(text, size, lineSpacing);
    // Wraps into a local string, so trying out sizes leaves the cached layout alone.
    std::string wrapped;
    Wrap(text, size, lineSpacing, rt->rect().width, wrapped);
    return Measure(wrapped, size, lineSpacing);
}

int Text::FindBestFit(Vector2 room) const {
    int low = resizeTextMinSize, high = Mathf::Max(resizeTextMinSize, resizeTextMaxSize);
    auto fits = [&](int size) {
        Vector2 need = MeasureAt(size);
        return need.x <= room.x && need.y <= room.y;
    };
    // The smallest size is returned even when it overflows. Past this check `low` is a size known
    // to fit, which the search relies on.
    if (!fits(low)) return low;
    // Text grows with its size, so the largest size that fits is found by bisection.
    while (low < high) {
        // Rounding up makes the search end: with low 10 and high 11, rounding down would try 10
        // again and again.
        int mid = low + (high - low + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

const Text::Layout& Text::Refresh() const {
    RectTransform* rt = rectTransform();
    // The size of -1 marks the lack of a rect, so gaining one later changes `room` and renews the
    // layout.
    Vector2 room = rt ? rt->rect().size() : Vector2{-1, -1};
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt;
    Layout& l = layout;
    if (l.source == text && l.room == room && l.measuredWith == measure && l.fontSize == fontSize &&
        l.minSize == resizeTextMinSize && l.maxSize == resizeTextMaxSize && l.lineSpacing == lineSpacing &&
        l.bestFit == bestFit && l.wrap == wrap)
        return l;
    l.source = text;
    l.room = room;
    l.measuredWith = measure;
    l.fontSize = fontSize;
    l.minSize = resizeTextMinSize;
    l.maxSize = resizeTextMaxSize;
    l.lineSpacing = lineSpacing;
    l.bestFit = bestFit;
    l.wrap = wrap;
    // Best fit needs a rect to fit into; without one the minimum size is used.
    l.resolved = !bestFit ? fontSize : rt ? FindBestFit(room) : resizeTextMinSize;
    if (wrap)
        Wrap(text, l.resolved, lineSpacing, room.x, l.wrapped);
    else
        l.wrapped.clear();
    return l;
}

int Text::ResolvedFontSize() const {
    if (!bestFit) return fontSize;
    return Refresh().resolved;
}

std::string_view Text::DisplayedText() const {
    // Unwrapped text needs no layout. The returned view points into `text` or the cached wrapped
    // string, so it must not be held across a change to either.
    if (horizontalOverflow == HorizontalWrapMode::Overflow) return text;
    const Layout& l = Refresh();
    return l.wrap ? std::string_view(l.wrapped) : std::string_view(text);
}

} // namespace engine
