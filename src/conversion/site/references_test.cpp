// Names that hold character references (letters Windows ANSI lacks, as the
// UTF-8 reader writes them): capitals only for the ANSI letters, the sort by
// the references' text, and pages and gendex.txt that keep them as written.
#include <algorithm>

#include "conversion/site/site_testing.h"

using namespace sitetest;

namespace {

class ReferencesTest : public SiteTest {
  protected:
    static std::vector<std::string> StoredOrder() {
        std::vector<std::string> out;
        for (int32_t h = 1; h <= lIndividualCount; ++h) out.push_back(indvdatname(h));
        return out;
    }
};

TEST_F(ReferencesTest, CapitalsForAnsiLettersOnly) {
    struct Case {
        const char *in, *want;
    } cases[] = {
        {"wa&#322;&#281;sa", "WA&#322;&#281;SA"},
        {"&#322;ukasiewicz", "&#322;UKASIEWICZ"},
        {"&#x142;ab&#xdf;", "&#x142;AB&#xdf;"}, // the x and the hex digits stay
        {"&eacute;luard", "&eacute;LUARD"}, // a named reference keeps its name
        {"m\xfcller & s\xf6hne", "M\xdcLLER & S\xd6HNE"},
        {"a&b;c", "A&b;C"}, // has the form of a reference, so it stays
        {"a&#32x;b", "A&#32X;B"}, // no reference: letters like any other
        {"&#29579;", "&#29579;"},
    };
    ucsurname = 'Y';
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_STREQ(uppercase(c.in), c.want);
    }
    ucsurname = 'N';
    EXPECT_STREQ(uppercase("wa&#322;&#281;sa"), "wa&#322;&#281;sa");
}

TEST_F(ReferencesTest, DisplayFormsKeepReferencesWhole) {
    ucsurname = 'Y';
    EXPECT_STREQ(format_name("&#321;ukasz /Wa&#322;&#281;sa/ ml."),
                 "&#321;ukasz WA&#322;&#281;SA, ML.");
    EXPECT_STREQ(strSurname("&#23567;&#26126; /&#29579;/"), "&#29579;");
    EXPECT_STREQ(namesname("Ma&#322;gorzata /&#321;ukasiewicz/"),
                 "&#321;UKASIEWICZ, Ma&#322;gorzata");
    EXPECT_STREQ(sortname("Ma&#322;gorzata /&#321;ukasiewicz/"),
                 "&#321;UKASIEWICZ, MA&#322;GORZATA");
    // A result area that would be passed keeps the last reference whole or not at all.
    std::string given(90, 'a');
    std::string name = given + " /&#322;&#322;/";
    const char *shown = format_name(name.c_str());
    EXPECT_EQ(std::string(shown), given + " &#322;");
}

// The rule of the sort: keys compare byte by byte, a reference as its text.
// "&" comes before every digit and letter, so at the first place where two
// keys differ a reference sorts before an ANSI letter there, and two references
// sort by their decimal digits read as text ("&#1040;" before "&#321;").
TEST_F(ReferencesTest, ReferencesSortAmongThemselvesByTheirText) {
    ucsurname = 'Y';
    const char *names[] = {
        "Jan /Wagner/",
        "&#321;ukasz /Wa&#322;&#281;sa/",
        "&#1040;nna /&#1040;&#1085;&#1085;&#1072;/", // Cyrillic А...: "&#1040;"
        "Ma&#322;gorzata /&#321;ukasiewicz/", // "&#321;"
        "Adam /Adams/",
        "&#23567;&#26126; /&#29579;/", // "&#29579;"
        "&#32654;&#29618; /&#26446;/", // "&#26446;"
        "Jens /\xc5"
        "berg/", // Å sorts after Z
        "Anna /Wa&#322;&#281;sa/",
    };
    for (int32_t k = 0; k < (int32_t)std::size(names); ++k) {
        individual r = Person(k + 1, names[k]);
        r.fams[0] = 1;
        Put(r);
    }
    EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
    std::vector<std::string> want = {
        "&#1040;nna /&#1040;&#1085;&#1085;&#1072;/",
        "&#32654;&#29618; /&#26446;/",
        "&#23567;&#26126; /&#29579;/",
        "Ma&#322;gorzata /&#321;ukasiewicz/",
        "Adam /Adams/",
        "&#321;ukasz /Wa&#322;&#281;sa/", // same surname: "&#321;UKASZ" before "ANNA"
        "Anna /Wa&#322;&#281;sa/",
        "Jan /Wagner/", // "WA&" before "WAG"
        "Jens /\xc5"
        "berg/",
    };
    EXPECT_EQ(StoredOrder(), want);
}

TEST_F(ReferencesTest, PagesAndGendexKeepTheReferencesAsWritten) {
    ucsurname = 'Y';
    individual r = Person(1, "&#321;ukasz /Wa&#322;&#281;sa/");
    TextCopy(r.birthplace, "Gda&#324;sk");
    Put(r);
    EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
    EXPECT_EQ(RunStage(BuildGendexFile), 0);
    std::string surnames = testsupport::ReadFile("html/surnames.htm");
    EXPECT_NE(surnames.find("<A HREF=\"names1.htm#WA&#322;&#281;SA\">WA&#322;&#281;SA</a>"),
              std::string::npos)
        << surnames;
    std::string names = testsupport::ReadFile("html/names1.htm");
    EXPECT_NE(names.find("<A NAME=\"WA&#322;&#281;SA\"></a>"), std::string::npos) << names;
    EXPECT_NE(names.find(">WA&#322;&#281;SA, &#321;ukasz</A>"), std::string::npos) << names;
    EXPECT_EQ(names.find("&amp;"), std::string::npos) << names;
    std::vector<std::string> gendex = testsupport::ReadLines("html/gendex.txt");
    ASSERT_EQ(gendex.size(), 2u);
    EXPECT_EQ(gendex[1], std::string(strGenFilename("ind", 1)) +
                             "|WA&#322;&#281;SA|&#321;ukasz /Wa&#322;&#281;sa/||Gda&#324;sk|||");
}

} // namespace
