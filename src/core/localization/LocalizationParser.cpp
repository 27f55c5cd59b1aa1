/*
 * Turns the tab-separated tables into one list of languages with their terms. ParseLanguages loads
 * the tables, sorts them by descending name, parses each with TryParseLanguages and folds the
 * results together with Merge. Since later tables overwrite earlier ones, that sort decides which
 * text wins for a shared key. Within a table, ForEachLine and ForEachCell hand out views into the
 * text, and strings are made only for names, keys and terms that are kept.
 */
#include "src/core/localization/LocalizationParser.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/resources/Resources.h"
#include "src/core/localization/LocalizationManager.h"

namespace Localization::Internal {
namespace {

constexpr std::string_view LogName = "LocalizationParser";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    // Text of nothing but blanks has no first character to cut from, so it is answered before
    // substr would be given npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Calls visit(cell, index) for every cell, empty ones included.
template <class Visit> void ForEachCell(std::string_view line, Visit visit) {
    std::size_t index = 0;
    for (std::size_t start = 0;; ++index) {
        const std::size_t end = line.find(LocalizationParser::Separator, start);
        // The last cell runs to the end of the line, as npos is a valid length for substr. "a"
        // followed by a tab gives two cells, "a" and an empty one.
        visit(line.substr(start, end == std::string_view::npos ? end : end - start), index);
        if (end == std::string_view::npos) return;
        start = end + LocalizationParser::Separator.size();
    }
}

// Calls visit(line, number) for every line that holds more than blanks; numbers count from 1 over
// all lines, so messages point at the line an editor shows.
template <class Visit> void ForEachLine(std::string_view text, Visit visit) {
    std::size_t number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a line break; it then ends where the text does.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Blank lines are skipped but still counted. The carriage return of a CRLF file stays on
        // the line here and goes when the last cell is trimmed.
        if (!Trim(line).empty()) visit(line, number);
        start = end + 1;
    }
}

// Counts the line breaks before the offset, so an offset in the first line gives 1.
std::size_t LineOf(std::string_view text, std::size_t offset) {
    return static_cast<std::size_t>(
               std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n')) +
           1;
}

// Folds only A to Z and leaves other bytes alone, so the order does not depend on the process
// locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Descending, letters compared without case first, as a culture-aware order sorts names.
bool SortsBefore(const engine::TextAsset& a, const engine::TextAsset& b) {
    const bool differ = !std::equal(a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(),
                                    [](char x, char y) { return Lower(x) == Lower(y); });
    // The arguments are swapped, b before a, to get descending order: "b" comes before "A", so "A"
    // is merged last and its texts win.
    if (differ)
        return std::lexicographical_compare(b.Name.begin(), b.Name.end(), a.Name.begin(), a.Name.end(),
                                            [](char x, char y) { return Lower(x) < Lower(y); });
    // Names that differ only in case still get a fixed order, so the merge result does not depend
    // on the order the files were loaded in.
    return b.Name < a.Name;
}

std::string TableFileName(const engine::TextAsset& asset) {
    return std::string(LocalizationManager::ResourcesFolder) + "/" + asset.Name +
           std::string(LocalizationParser::TableExtension);
}

// The pointer leads into the given vector and holds only while that vector is left unchanged.
const Language* FindLanguage(const std::vector<Language>& languages, std::string_view name) {
    for (const Language& language : languages)
        if (language.Name == name) return &language;
    return nullptr;
}

// A language that one table lacks disappears in the merge; say so, or its texts vanish silently.
void WarnAboutDroppedLanguages(const std::vector<Language>& merged, const std::vector<Language>& table,
                               const std::string& fileName) {
    for (const Language& language : merged)
        if (!FindLanguage(table, language.Name))
            engine::Log::Warning(LogName, fileName + ": has no column for '" + language.Name +
                                              "', so that language is left out of every table");
    for (const Language& language : table)
        if (!FindLanguage(merged, language.Name))
            engine::Log::Warning(LogName,
                                 fileName + ": the column '" + language.Name +
                                     "' is missing from another table, so that language is left out");
}

} // namespace

std::vector<Language> LocalizationParser::ParseLanguages() {
    std::vector<engine::TextAsset> assets =
        engine::Resources::LoadAllText(LocalizationManager::ResourcesFolder, TableExtension);
    std::sort(assets.begin(), assets.end(), SortsBefore);
    // Empty until a table has been accepted. This tells "no table yet" apart from a merge that
    // left no language, which gets its own warning below.
    std::optional<std::vector<Language>> result;
    for (const engine::TextAsset& asset : assets) {
        const std::string fileName = TableFileName(asset);
        std::vector<Language> parsed;
        if (!TryParseLanguages(asset.Text, fileName, parsed)) continue;
        if (!result) {
            result = std::move(parsed);
            continue;
        }
        // Has to run before the merge, which consumes the old result and drops the languages the
        // warning names.
        WarnAboutDroppedLanguages(*result, parsed, fileName);
        result = Merge(std::move(*result), parsed);
    }
    if (!result || result->empty()) {
        if (result)
            engine::Log::Warning(LogName, "no language is listed by every table; texts show their keys");
        // Callers index the list without checking its size, so it must never be empty.
        return {Language("")};
    }
    return std::move(*result);
}

std::vector<Language> LocalizationParser::ParseLanguages(std::string_view text) {
    std::vector<Language> languages;
    TryParseLanguages(text, "a localization table", languages);
    return languages;
}

bool LocalizationParser::TryParseLanguages(std::string_view text, std::string_view fileName,
                                           std::vector<Language>& out) {
    out.clear();
    // Left in place, the mark would become part of the first cell.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    if (std::size_t bad = engine::Utf8::FirstInvalid(text); bad != std::string_view::npos) {
        engine::Log::Error(LogName, std::string(fileName) + " line " + std::to_string(LineOf(text, bad)) +
                                        ": not valid UTF-8; the table is left out");
        return false;
    }
    // The line each key was last seen on, to name both rows of a duplicate.
    std::unordered_map<std::string, std::size_t, TermKeyHash, std::equal_to<>> keyLines;
    bool headerRead = false;
    // Each cell costs a text per language: counted, so a table of empty cells cannot take gigabytes.
    std::size_t cells = 0, tooLargeAt = 0;
    ForEachLine(text, [&](std::string_view line, std::size_t number) {
        // tooLargeAt is 0 while the table is within the limit and otherwise the line that passed
        // it. Lines count from 1, so 0 is free to mean "no". ForEachLine cannot be stopped early,
        // so the remaining lines are passed over here.
        if (tooLargeAt) return;
        if (!headerRead) {
            headerRead = true;
            ForEachCell(line, [&](std::string_view cell, std::size_t index) {
                if (!tooLargeAt && ++cells > MaxCells) tooLargeAt = number;
                // Column 0 heads the keys and names no language, so the cell at index 1 becomes
                // out[0].
                if (index > 0 && !tooLargeAt) out.emplace_back(std::string(Trim(cell)));
            });
            return;
        }
        std::string key;
        ForEachCell(line, [&](std::string_view cell, std::size_t index) {
            // Header and key cells count too. Exactly MaxCells, 1048576, is accepted; the next
            // cell refuses the table.
            if (!tooLargeAt && ++cells > MaxCells) tooLargeAt = number;
            if (tooLargeAt) return;
            if (index == 0) {
                key = std::string(Trim(cell));
                // try_emplace leaves an existing entry alone, so seen->second still holds the
                // earlier line for the warning.
                auto [seen, isNew] = keyLines.try_emplace(key, number);
                if (!isNew) {
                    engine::Log::Warning(LogName, std::string(fileName) + ": key '" + key +
                                                      "' is listed again on line " + std::to_string(number) +
                                                      " (first on line " + std::to_string(seen->second) +
                                                      "); the later row wins");
                    seen->second = number;
                    // The later row wins whole: languages it has no cell for lose the earlier text.
                    for (Language& language : out)
                        language.Terms.erase(key);
                }
                return;
            }
            // Cells beyond the header's columns are dropped. An empty cell is stored as an empty
            // term, unlike a missing one, which stores nothing.
            if (index <= out.size()) out[index - 1].Terms.insert_or_assign(key, ReplaceSpecial(Trim(cell)));
        });
    });
    if (tooLargeAt) {
        // Rows read before the limit are thrown away, so a refused table leaves no partial
        // languages behind.
        out.clear();
        engine::Log::Error(LogName, std::string(fileName) + " line " + std::to_string(tooLargeAt) +
                                        ": more than " + std::to_string(MaxCells) +
                                        " cells; the table is left out");
        return false;
    }
    // Reached by an empty text or one of blank lines only.
    if (!headerRead) {
        engine::Log::Error(LogName,
                           std::string(fileName) + ": has no header row of languages; the table is left out");
        return false;
    }
    return true;
}

std::vector<Language> LocalizationParser::Merge(std::vector<Language> first,
                                                const std::vector<Language>& second) {
    // Runs first so that the FindLanguage call in the loop below cannot return null. The order of
    // `first` is kept, so the first table merged sets the order of the languages.
    std::erase_if(first, [&](const Language& language) { return !FindLanguage(second, language.Name); });
    for (Language& kept : first)
        for (const auto& [key, term] : FindLanguage(second, kept.Name)->Terms)
            kept.Terms.insert_or_assign(key, term);
    return first;
}

std::string LocalizationParser::ReplaceSpecial(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end, or before any other character, is copied as it is. With two
        // backslashes and an n, the first is copied and the second forms the line break.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += value[i];
        }
    }
    return result;
}

} // namespace Localization::Internal
