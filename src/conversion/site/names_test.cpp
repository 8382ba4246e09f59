// The display forms of stored names, surnames in capitals, and the family page
// title, at their edges: empty names, missing parts, suffixes, long names.
#include "conversion/site/site_testing.h"

using namespace sitetest;

class NamesTest : public SiteTest {};

TEST_F(NamesTest, FormatNameEdges) {
    struct Case {
        char ucsurname;
        const char *stored;
        const char *expected;
    } cases[] = {
        {'Y', "John Henry /Smith/ jr.", "John Henry SMITH, JR."},
        {'Y', "Mary /Jones/", "Mary JONES"},
        {'N', "John Henry /Smith/ jr.", "John Henry Smith, jr."},
        {'N', "Mary /Jones/", "Mary Jones"},
        {'Y', "", " "},
        {'N', "", " "},
        {'Y', "/Smith/", " SMITH"},
        {'Y', "John / /", "John  "},
        {'N', "John / /", "John  "},
        {'Y', "John //", "John  "},
        {'N', "John //", "John "},
        {'Y', "John /Smith/ , Jr", "John SMITH, JR"},
        {'Y', "John /Smith/ , ", "John SMITH, "},
        {'N', "John   /Smith/", "John Smith"},
        {'N', "   /Smith/", "  Smith"}, // rtrim keeps the first blank
        {'Y', "Ren\xe9 /L\xe9vy/", "Ren\xe9 L\xc9VY"},
        // Fewer than two slashes: no slash reads as given names only, one slash
        // as a surname that runs to the end.
        {'Y', "John", "John  "},
        {'N', "John", "John  "},
        {'Y', "John /Smith", "John SMITH"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.ucsurname) + " [" + c.stored + "]");
        ucsurname = c.ucsurname;
        EXPECT_STREQ(format_name(c.stored), c.expected);
    }
}

TEST_F(NamesTest, UppercaseEdges) {
    ucsurname = 'Y';
    EXPECT_STREQ(uppercase("smith"), "SMITH");
    EXPECT_STREQ(uppercase("\xe9"), "\xc9");
    EXPECT_STREQ(uppercase("\xff"), "\xff");
    EXPECT_STREQ(uppercase("\xf7\xfe\xe0\xdf"), "\xd7\xde\xc0\xdf");
    EXPECT_STREQ(uppercase(""), " ");
    EXPECT_STREQ(uppercase("o'brien-2"), "O'BRIEN-2");
    ucsurname = 'N';
    EXPECT_STREQ(uppercase("smith \xe9"), "smith \xe9");
    EXPECT_STREQ(uppercase(""), "");
    // Its own result given back to it.
    ucsurname = 'Y';
    EXPECT_STREQ(uppercase(uppercase("abc")), "ABC");
}

TEST_F(NamesTest, SurnameIsTheTextBetweenTheSlashes) {
    struct Case {
        char ucsurname;
        const char *stored, *expected;
    } cases[] = {
        {'Y', "John /Smith/ jr.", "SMITH"},
        {'N', "John /Smith/", "Smith"},
        {'N', "", " "},
        {'Y', "John //", " "},
        {'N', "John //", " "}, // no surname is the blank one, whatever ucsurname
        {'N', "John / /", " "},
        {'N', "John", " "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        ucsurname = c.ucsurname;
        EXPECT_STREQ(strSurname(c.stored), c.expected);
    }
}

TEST_F(NamesTest, LongNamesStayWithinTheirAreas) {
    // A 99-character stored name in every shape: the results are cut at 99.
    std::string given(60, 'g'), surname(60, 's'), suffix(60, 'x');
    for (char uc : {'Y', 'N'}) {
        ucsurname = uc;
        std::string stored = (given + " /" + surname + "/ " + suffix).substr(0, 99);
        EXPECT_LE(strlen(format_name(stored.c_str())), 99u);
        EXPECT_LE(strlen(strSurname(stored.c_str())), 99u);
        std::string longer(400, 'a');
        EXPECT_EQ(strlen(format_name(longer.c_str())), 99u);
        EXPECT_EQ(strlen(uppercase(longer.c_str())), 99u);
        EXPECT_LE(strlen(strSurname(("/" + longer + "/").c_str())), 99u);
    }
}

TEST_F(NamesTest, FamilyPageTitle) {
    ucsurname = 'Y';
    Put(Person(1, "John /Smith/"));
    Put(Person(2, "Mary /Jones/"));
    EXPECT_STREQ(strFamilyPageTitle(1, 2), "John SMITH/Mary JONES");
    EXPECT_STREQ(strFamilyPageTitle(1, 0), "John SMITH/?");
    EXPECT_STREQ(strFamilyPageTitle(0, 2), "?/Mary JONES");
    EXPECT_STREQ(strFamilyPageTitle(0, 0), "?/?");
    // Two names of 99 characters fill the title's 200 bytes without overrun.
    Put(Person(3, (std::string(97, 'a') + "//").c_str()));
    Put(Person(4, (std::string(97, 'c') + "//").c_str()));
    EXPECT_EQ(strlen(strFamilyPageTitle(3, 4)), 99u + 1u + 99u);
}
