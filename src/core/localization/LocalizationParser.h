#pragma once
// Reads the translation tables: tab-separated text, a header row of language names after the key
// column, one row per key. Loading all of them merges the tables so that only the languages every
// table lists remain, and a key in several tables takes the text of the table whose name sorts
// lowest.
//
// Beyond the plain format the loader tolerates what editors and spreadsheets write: a byte-order
// mark, CRLF line ends, short rows (the missing languages get no term) and a key listed twice
// (the later row wins, with one warning naming the key and the file). A table that is not valid
// UTF-8, has no header row or more than MaxCells cells, is refused with one error naming the file (and line)
// and left out of the merge; the other tables still load.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/localization/Language.h"

namespace Localization::Internal {

class LocalizationParser {
public:
    static constexpr std::string_view Separator = "\t";
    static constexpr std::string_view TableExtension = ".tsv";
    // Far more cells than any table of ours holds; a larger table is refused.
    static constexpr std::size_t MaxCells = std::size_t{1} << 20;

    // Every table of the localization folder of the content, merged. Without a usable table: one
    // language with an empty name and no terms.
    static std::vector<Language> ParseLanguages();
    // One table's languages in header order; a refused table (see above) gives none.
    static std::vector<Language> ParseLanguages(std::string_view text);
    // The same, naming `fileName` in its diagnostics; false (with one error logged) when refused.
    static bool TryParseLanguages(std::string_view text, std::string_view fileName,
                                  std::vector<Language>& out);
    // Keeps the languages of `first` that `second` also lists, and copies the terms of `second`
    // over theirs.
    static std::vector<Language> Merge(std::vector<Language> first, const std::vector<Language>& second);
    // Each backslash-n pair becomes a line break.
    static std::string ReplaceSpecial(std::string_view value);
};

} // namespace Localization::Internal
