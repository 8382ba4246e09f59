// The folding of the search index against the table of cases the search page's
// script is tested by, and the script strings the index is written in.
#include <fstream>
#include <gtest/gtest.h>

#include "conversion/site/site.h"

namespace {

TEST(SearchFold, FollowsTheTableTheScriptIsTestedBy) {
    std::ifstream in(
        std::string(getenv("KINLOOM_SOURCE_DIR") ? getenv("KINLOOM_SOURCE_DIR") : ".") +
        "/testdata/search/fold_cases.txt");
    ASSERT_TRUE(in) << "testdata/search/fold_cases.txt";
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        SCOPED_TRACE(line);
        char ansi[200];
        ConvertUtf8ToAnsi(ansi, sizeof ansi,
                          line.substr(0, tab).c_str()); // as the reader stores it
        EXPECT_EQ(SearchFold(ansi), line.substr(tab + 1));
        ++cases;
    }
    EXPECT_GE(cases, 10);
}

TEST(SearchFold, ReferencesFoldAsTheirLettersAndTheRestIsLeftOut) {
    struct {
        const char *text, *folded, *key;
    } cases[] = {
        {"&#321;ukasz", "lukasz", "lukasz"}, // a letter code page 1252 lacks
        {"&#321;UKASZ", "lukasz", "lukasz"},
        {"Smith & Sons", "smith & sons", "smithsons"},
        {"&#x141;a &amp;", "&#x141;a &amp;", "x141aamp"}, // no reference of the store: text
        {"&#1055;&#1105;&#1090;&#1088;", "", ""}, // Cyrillic has no plain form here
        {"O'Brien-Hale", "o'brien-hale", "obrienhale"},
        {"\x8a\x9a\x8c\x9c\x9f", "ssoeoey", "ssoeoey"}, // 1252's block 80-9F: Š š Œ œ Ÿ
        {"", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SearchFold(c.text), c.folded);
        EXPECT_EQ(SearchKey(SearchFold(c.text)), c.key);
    }
    EXPECT_EQ(SearchFold(nullptr), "");
}

TEST(ScriptString, IsPrintableAsciiThatNoScriptElementEnds) {
    struct {
        const char *text, *want;
    } cases[] = {
        {"M\xfcller", "\"M\\u00fcller\""},
        {"</script><!--", "\"\\u003c/script\\u003e\\u003c!--\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"&#8232;&#8233;", "\"\\u2028\\u2029\""}, // line ends for JavaScript, not for JSON
        {"&#128512;", "\"\\ud83d\\ude00\""}, // past FFFF: a surrogate pair
        {"tab\there", "\"tab\\u0009here\""},
        {"AT&T &#38; co", "\"AT\\u0026T \\u0026 co\""}, // the store's reference: its letter
        {"&#60;/script&#62;", "\"\\u003c/script\\u003e\""},
        {"&amp; &#x26;", "\"\\u0026amp; \\u0026#x26;\""}, // text, escaped as text
        {"", "\"\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScriptString(c.text), c.want);
    }
}

} // namespace
