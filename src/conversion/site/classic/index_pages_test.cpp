// The name sort on disk and the surnames and names pages: sort keys and index
// forms, the order with and without capitals, accented surnames, where the
// names pages split, unnamed individuals, an empty tree and pages that fail.
#include <algorithm>
#include <map>
#include <sys/stat.h>

#include "conversion/site/site_testing.h"

using namespace sitetest;

// Checks the name sort and the index pages built from it: a test stores made-up people, runs the
// builder or the sort, and compares record order, page text and log. PutNamed fills the record
// store, RunStage(BuildSurnamesPage) sorts it in place and writes the pages, and StoredOrder or
// Page reads back the result. The tests steer the code through globals such as ucsurname and
// subdirs, which must be set before the call that reads them. A test that stores several trees
// empties both the store and lIndividualCount in between, or the old people would be sorted in
// with the new.
class IndexTest : public SiteTest {
  protected:
    // With fams left at 0 the person has no family, so the index links to an individual page and
    // that page gets written. A nonzero fams makes the link go to that family's page instead.
    void PutNamed(int32_t no, const char *name, int32_t fams = 0, const char *birth = "",
                  const char *death = "") {
        individual r = Person(no, name);
        r.fams[0] = fams;
        TextCopy(r.birthdate, birth);
        TextCopy(r.deathdate, death);
        Put(r);
    }
    // `count` married individuals of one surname, numbered from `first`.
    void PutMany(const char *surname, int32_t count, int32_t first) {
        for (int32_t k = 0; k < count; ++k) {
            char name[60];
            // The zero-padded counter makes the given names sort in the order of the numbers, and
            // the family number 1 keeps the run from writing an individual page for each of up to
            // 1500 people.
            TextFormat(name, sizeof name, "Given%04d /%s/", (int)k, surname);
            PutNamed(first + k, name, 1);
        }
    }
    // The stored names in record order.
    static std::vector<std::string> StoredOrder() {
        std::vector<std::string> out;
        // Positions in the sorted file count from 1, and the last one is lIndividualCount itself.
        for (int32_t h = 1; h <= lIndividualCount; ++h) out.push_back(indvdatname(h));
        return out;
    }
    static size_t Occurrences(const std::string &text, const std::string &part) {
        size_t n = 0;
        // Continues behind each match, so overlapping matches count once. The part must not be
        // empty, or p would stay where it is.
        for (size_t p = 0; (p = text.find(part, p)) != std::string::npos; p += part.size()) ++n;
        return n;
    }
};

// The key and the index form part ways on purpose. The key folds accents (\xfc to U, \xdf to SS)
// and turns \xc5 into ], which comes after Z in byte order, while the index form keeps the letters
// as written. In the key \x01 stands before the suffix and a Roman numeral becomes # with two
// digits, so XIV gives #14 and viii gives #08. IIII is no proper numeral and stays a word.
TEST_F(IndexTest, SortKeysAndIndexForms) {
    struct Case {
        char uc;
        const char *name, *key, *index;
    } cases[] = {
        {'Y', "", " ", " "},
        {'N', "", " ", " "},
        // The suffix follows the given names, and orders the same names by it.
        {'Y', "John Henry /Smith/ jr.", "SMITH, JOHN HENRY\x01JR", "SMITH, John Henry, JR."},
        {'N', "John Henry /Smith/ jr.", "Smith, John Henry\x01JR", "Smith, John Henry, jr."},
        {'Y', "John /Smith/ , Jr", "SMITH, JOHN\x01JR", "SMITH, John, JR"},
        {'Y', "Louis /Bourbon/ XIV", "BOURBON, LOUIS\x01#14", "BOURBON, Louis, XIV"},
        {'N', "Henry /Tudor/ viii.", "Tudor, Henry\x01#08", "Tudor, Henry, viii."},
        {'Y', "Henry /Tudor/ IIII", "TUDOR, HENRY\x01IIII", "TUDOR, Henry, IIII"},
        {'Y', "John /Smith/ ", "SMITH, JOHN", "SMITH, John"},
        {'Y', "/Smith/", "SMITH,  ", "SMITH, "},
        {'N', "/Smith/", "Smith, ", "Smith, "},
        {'Y', "John / /", " , JOHN", " , John"},
        {'Y', "Hans /M\xfcller/", "MULLER, HANS", "M\xdcLLER, Hans"},
        {'Y', "J\xf6rg /Strau\xdf/", "STRAUSS, JORG", "STRAU\xdf, J\xf6rg"},
        {'N', "\xc9mile /\xc9luard/", "Eluard, Emile", "\xc9luard, \xc9mile"},
        {'Y',
         "\xc5se /\xc5"
         "berg/",
         "]BERG, ]SE",
         "\xc5"
         "BERG, \xc5se"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both functions give different results for Y and N, so the setting has to stand before
        // either is called.
        ucsurname = c.uc;
        EXPECT_EQ(std::string(sortname(c.name)), c.key);
        EXPECT_EQ(std::string(namesname(c.name)), c.index);
    }
}

// The order follows from byte values in the key. A name without a suffix is a prefix of the same
// name with one, so it comes first. The sign # is lower than any letter, which puts numerals
// before JR, and two digits keep 9 before 10. The \x01 is lower than a blank, so every plain Louis
// comes before Louis Antoine.
TEST_F(IndexTest, RomanNumeralsSortByTheirValueBeforeWords) {
    const char *const inOrder[] = {"Louis /Bourbon/",     "Louis /Bourbon/ I",
                                   "Louis /Bourbon/ II",  "Louis /Bourbon/ IX",
                                   "Louis /Bourbon/ X",   "Louis /Bourbon/ XVIII",
                                   "Louis /Bourbon/ Jr.", "Louis Antoine /Bourbon/"};
    for (char uc : {'Y', 'N'}) {
        ucsurname = uc;
        for (size_t k = 1; k < std::size(inOrder); ++k) {
            SCOPED_TRACE(inOrder[k]);
            // Copied into a string before sortname runs again, so the comparison does not depend
            // on how long the returned text lives.
            std::string before = sortname(inOrder[k - 1]);
            EXPECT_LT(before, std::string(sortname(inOrder[k])));
        }
    }
}

// With Y both spellings become SMITH and the given names decide, so Anna comes before John. With N
// the capital S has a lower byte value than the small s, so John /Smith/ comes before Anna
// /smith/.
TEST_F(IndexTest, OrderWithAndWithoutCapitals) {
    struct Case {
        char uc;
        std::vector<std::string> order;
    } cases[] = {
        {'Y', {"Eve /Adams/", "Anna /smith/", "John /Smith/"}},
        {'N', {"Eve /Adams/", "John /Smith/", "Anna /smith/"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uc);
        // The case before left its three records here in sorted order; this one has to start from
        // an empty store.
        ResetRecordStore();
        lIndividualCount = 0;
        ucsurname = c.uc;
        PutNamed(1, "John /Smith/", 1);
        PutNamed(2, "Anna /smith/", 1);
        PutNamed(3, "Eve /Adams/", 1);
        EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
        EXPECT_EQ(StoredOrder(), c.order);
        // Lookups by number are not changed by the sort.
        EXPECT_STREQ(indvname(1), "John /Smith/");
        EXPECT_STREQ(indvname(3), "Eve /Adams/");
        // Eve, number 3, comes first in both orders, so record 1 belongs to number 3 whichever
        // setting is used.
        EXPECT_EQ(readindvrec(1), 3);
    }
}

TEST_F(IndexTest, WholeSurnamesAndNamesPages) {
    subdirs = 'Y';
    ucsurname = 'Y';
    PutNamed(1, "John /Smith/", 1, "", "1 MAY 1960");
    PutNamed(2, "Anna /smith/");
    PutNamed(3, "Eve /Adams/", 0, "1900");
    // The total on the surnames page is printed from a count, so the one family that John refers
    // to is given here by number only.
    lFamilyCount = 1;
    EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
    EXPECT_EQ(Page("html/surnames.htm"), Expected("../site2/surnames.htm"));
    EXPECT_EQ(Page("html/names1.htm"), Expected("../site2/names1.htm"));
    // The listed individuals without a family get their individual pages.
    EXPECT_EQ(testsupport::ListFiles("html/ind"),
              (std::vector<std::string>{"ind00002.htm", "ind00003.htm"}));
    // A second names page needs more than 1000 people on the first and then a new surname.
    EXPECT_FALSE(testsupport::FileExists("html/names2.htm"));
}

TEST_F(IndexTest, AccentedSurnamesSortWithTheirPlainLetters) {
    ucsurname = 'Y';
    PutNamed(1, "Zoe /Zed/", 1);
    // The literal is cut after \xc5 because a hex escape takes in every hex digit that follows,
    // and the b and e of "berg" are hex digits. Where the next letter is none, as in \xc9l, no cut
    // is needed.
    PutNamed(2,
             "\xc5se /\xc5"
             "berg/",
             1);
    PutNamed(3, "Eva /Evans/", 1);
    PutNamed(4, "\xc9mile /\xc9luard/", 1);
    PutNamed(5,
             "Eric /\xe9"
             "bert/",
             1);
    PutNamed(6, "Ole /\xd8stby/", 1);
    PutNamed(7, "Al /Adams/", 1);
    EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
    // The accented E sorts as a plain E, giving EBERT, ELUARD, EVANS. \xd8 and \xc5 come after Z,
    // in that order.
    EXPECT_EQ(StoredOrder(), (std::vector<std::string>{"Al /Adams/",
                                                       "Eric /\xe9"
                                                       "bert/",
                                                       "\xc9mile /\xc9luard/", "Eva /Evans/",
                                                       "Zoe /Zed/", "Ole /\xd8stby/",
                                                       "\xc5se /\xc5"
                                                       "berg/"}));
    // Accented initials start their own line on the surnames page.
    std::string page = Page("html/surnames.htm");
    // The page writer compares the first byte of the surname, not of the sort key. So \xc9 and E
    // count as different initials and get separate lines, although the sort puts them side by
    // side.
    EXPECT_TRUE(Contains(page, "<br>\n<A HREF=\"names1.htm#\xc9"
                               "BERT\">\xc9"
                               "BERT</a>&nbsp;&nbsp;\n"
                               "<A HREF=\"names1.htm#\xc9LUARD\">\xc9LUARD</a>&nbsp;&nbsp;\n"
                               "<br>\n<A HREF=\"names1.htm#EVANS\">EVANS</a>&nbsp;&nbsp;\n"));
}

TEST_F(IndexTest, SortHoldsUpOnLargeAndAwkwardInput) {
    // Pseudo-random names with many duplicates, then sorted, reversed and equal input.
    uint32_t seed = 12345;
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u; };
    const char *surnames[] = {"Smith", "smith", "Lee", "\xc9luard", "Ng", "", "Zed"};
    std::map<int32_t, std::string> byNumber;
    for (int32_t no = 1; no <= 700; ++no) {
        char name[60];
        // 40 given names times 7 surnames make at most 280 different names, so 700 records must
        // contain duplicates.
        TextFormat(name, sizeof name, "G%u /%s/", (unsigned)(next() >> 16) % 40,
                   surnames[(next() >> 16) % 7]);
        PutNamed(no, name, 1);
        // Remembers which name belongs to which number, to be compared once the sort has moved the
        // records.
        byNumber[no] = name;
    }
    for (char uc : {'Y', 'N'}) {
        SCOPED_TRACE(uc);
        ucsurname = uc;
        // The store is not refilled between the settings, so the first pass for N starts from the
        // order that Y left behind.
        for (int pass = 0; pass < 2; ++pass) { // random, then already sorted
            QsortIndividuals(1, lIndividualCount);
            std::vector<std::string> keys;
            std::vector<int32_t> seen;
            for (int32_t h = 1; h <= lIndividualCount; ++h) {
                individual r;
                // Reads by position in the sorted file; readindv below reads by the individual's
                // number.
                readindvdat(h, &r);
                keys.push_back(sortname(r.name));
                seen.push_back(r.indvno);
                // The index slot moved with the record.
                individual byNo;
                readindv(r.indvno, &byNo);
                EXPECT_EQ(std::string(byNo.name), byNumber[r.indvno]);
            }
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
            // Sorting brings equal numbers together, as adjacent_find sees only neighbours. 700
            // numbers without a repeat mean that no record was lost or written twice.
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(seen.size(), 700u);
            EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
        }
    }
    // Reversed and all-equal input of a fresh store.
    ResetRecordStore();
    lIndividualCount = 0;
    for (int32_t no = 1; no <= 300; ++no) {
        char name[60];
        TextFormat(name, sizeof name, "G%03d /Same/", (int)(301 - no));
        // Numbers 1 to 150 get G300 down to G151, which is reversed input, and 151 to 300 all get
        // the same name. Sorted, G151 has to come first and the 150 equal names last.
        PutNamed(no, no <= 150 ? name : "X /Same/", 1);
    }
    QsortIndividuals(1, lIndividualCount);
    std::vector<std::string> order = StoredOrder();
    EXPECT_TRUE(
        std::is_sorted(order.begin(), order.end(), [](const std::string &a, const std::string &b) {
            std::string keyA = sortname(a.c_str());
            return keyA < std::string(sortname(b.c_str()));
        }));
    EXPECT_EQ(order.front(), "G151 /Same/");
    EXPECT_EQ(std::count(order.begin(), order.end(), "X /Same/"), 150);
}

// The writer looks at the count only when the surname changes, and closes the page if it is above
// 1000. In the first case B arrives at 800 and stays, then C arrives at 1100 and opens page 2.
// Exactly 1000 does not close the page, 1001 does, and 1500 people of one surname never meet a
// change.
TEST_F(IndexTest, NamesPagesSplitOnlyAtAChangeOfSurname) {
    struct Part {
        const char *surname;
        int32_t count;
    };
    struct Case {
        const char *what;
        std::vector<Part> parts;
        std::vector<std::vector<std::string>> pages; // surnames on names page 1, 2, ...
    } cases[] = {
        {"800/300/10", {{"A", 800}, {"B", 300}, {"C", 10}}, {{"A", "B"}, {"C"}}},
        {"exactly 1000 then more", {{"A", 1000}, {"B", 5}}, {{"A", "B"}}},
        {"1001 then more", {{"A", 1001}, {"B", 5}, {"C", 2}}, {{"A"}, {"B", "C"}}},
        {"1500 of one surname", {{"Smith", 1500}}, {{"Smith"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResetRecordStore();
        lIndividualCount = 0;
        // Names pages left by an earlier case would make the check for a surplus page fail.
        for (int k = 1; k <= 3; ++k) remove(("html/names" + std::to_string(k) + ".htm").c_str());
        int32_t no = 1;
        for (const Part &p : c.parts) {
            PutMany(p.surname, p.count, no);
            no += p.count;
        }
        EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
        std::string surnamesPage = Page("html/surnames.htm");
        size_t listed = 0;
        for (size_t n = 0; n < c.pages.size(); ++n) {
            std::string file = "names" + std::to_string(n + 1) + ".htm";
            std::string page = Page("html/" + file);
            for (const std::string &s : c.pages[n]) {
                EXPECT_TRUE(
                    Contains(surnamesPage, "<A HREF=\"" + file + "#" + s + "\">" + s + "</a>"))
                    << s << " on " << file;
                // A single anchor per surname shows that its people stand together on this page.
                EXPECT_EQ(Occurrences(page, "<A NAME=\"" + s + "\"></a>\n"), 1u) << s;
            }
            // Everybody here belongs to family 1, so each person's entry holds this link once. The
            // sum over the pages must equal no - 1, the number of people stored, which shows that
            // a split neither drops nor repeats anyone.
            listed += Occurrences(page, "<A HREF=\"fam00001.htm\">");
        }
        EXPECT_EQ(listed, (size_t)(no - 1));
        EXPECT_FALSE(
            testsupport::FileExists("html/names" + std::to_string(c.pages.size() + 1) + ".htm"));
    }
}

TEST_F(IndexTest, InitialLetterBreaks) {
    PutNamed(1, "A /Baker/", 1);
    PutNamed(2, "B /Adams/", 1);
    PutNamed(3, "C /Allen/", 1);
    PutNamed(4, "D /Adams/", 1);
    EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
    // The expected text runs from the totals line to the closing tag, so it also proves that
    // Adams, stored twice, is listed once and that nothing else is listed.
    EXPECT_TRUE(Contains(Page("html/surnames.htm"),
                         "family groups.<BR>\n"
                         "<br>\n<A HREF=\"names1.htm#Adams\">Adams</a>&nbsp;&nbsp;\n"
                         "<A HREF=\"names1.htm#Allen\">Allen</a>&nbsp;&nbsp;\n"
                         "<br>\n<A HREF=\"names1.htm#Baker\">Baker</a>&nbsp;&nbsp;\n"
                         "</CENTER>"));
}

TEST_F(IndexTest, IndividualWithoutNameIsCountedLinkedNotListedButGetsItsPage) {
    subdirs = 'Y';
    PutNamed(4, "Bo /Ax/", 1);
    PutNamed(5, "");
    PutNamed(6, "<Cy> /A&x/");
    EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
    // The empty name has a blank as its key and comes first. A&x comes before Ax because & is
    // lower than x.
    EXPECT_EQ(StoredOrder(), (std::vector<std::string>{"", "<Cy> /A&x/", "Bo /Ax/"}));
    std::string surnamesPage = Page("html/surnames.htm");
    EXPECT_TRUE(Contains(surnamesPage, "contains 3 individuals"));
    // The blank surname is shown as the label of people without a surname.
    EXPECT_TRUE(Contains(surnamesPage,
                         "<br>\n<A HREF=\"names1.htm# \">[no surname]</a>&nbsp;&nbsp;\n"
                         "<br>\n<A HREF=\"names1.htm#A&amp;x\">A&amp;x</a>"));
    std::string names = Page("html/names1.htm");
    // WriteNamesPage skips an entry with an empty name before it writes an anchor, so the blank
    // surname has a link on the surnames page but no anchor here.
    EXPECT_FALSE(Contains(names, "<A NAME=\" \">"));
    EXPECT_FALSE(Contains(names, "ind00005"));
    EXPECT_TRUE(Contains(names, "<A NAME=\"A&amp;x\"></a>\n"
                                "<A HREF=\"ind/ind00006.htm\">A&amp;x, &lt;Cy&gt;</A><BR>\n"
                                "<A NAME=\"Ax\"></a>\n"
                                "<A HREF=\"fam/fam00001.htm\">Ax, Bo</A><BR>\n"));
    // The unnamed individual's page exists: other pages link to it.
    EXPECT_TRUE(testsupport::FileExists("html/ind/ind00005.htm"));
    EXPECT_TRUE(testsupport::FileExists("html/ind/ind00006.htm"));
}

TEST_F(IndexTest, NoIndividuals) {
    // The whole log is compared below, so it may hold only the lines of this run.
    DeleteLog();
    EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
    EXPECT_TRUE(Contains(Page("html/surnames.htm"),
                         "<HR NOSHADE SIZE=2>\n"
                         "Tree currently contains 0 individuals, in 0 family groups.<BR>\n"
                         "</CENTER><HR NOSHADE SIZE=2><CENTER>"));
    EXPECT_FALSE(testsupport::FileExists("html/names1.htm"));
    // No line of BuildNamesPages appears, since a names page is written only when at least one
    // person was counted.
    EXPECT_EQ(testsupport::ReadLines(strLogFile),
              (std::vector<std::string>{">BuildSurnamesPages", ">QsortIndividuals",
                                        "<QsortIndividuals", "<BuildSurnamesPages"}));
}

TEST_F(IndexTest, PagesThatCannotBeCreated) {
    PutNamed(1, "A /B/", 1);
    // A names page that cannot be made ends the builder with 6, since the
    // surnames page links into it; the surnames page is still closed whole.
    mkdir("html/names1.htm", 0777);
    EXPECT_EQ(RunStage(BuildSurnamesPage), RC_OUTPUT_NOT_CREATED);
    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    EXPECT_NE(std::find(log.begin(), log.end(), "Unable to create new NAMES file."), log.end());
    EXPECT_EQ(log.back(), "Unable to write html/names1.htm: a folder is in its place.");
    // WriteClassicIndexes keeps the failure code until ClosePage has written the end of the page,
    // and returns it after that.
    EXPECT_TRUE(Contains(Page("html/surnames.htm"), "</HTML>\n"));
    // So does an individual page the names page links to.
    rmdir("html/names1.htm");
    // This person has no family and so needs an individual page, whose place the folder made next
    // takes. The first person needs none.
    PutNamed(2, "C /D/");
    mkdir("html/ind00002.htm", 0777);
    EXPECT_EQ(RunStage(BuildSurnamesPage), RC_OUTPUT_NOT_CREATED);
    EXPECT_EQ(testsupport::ReadLines(strLogFile).back(),
              "Unable to write html/ind00002.htm: a folder is in its place.");
    // The names page likewise holds back the error from its entries until it has been closed.
    EXPECT_TRUE(Contains(Page("html/names1.htm"), "</HTML>\n"));
    rmdir("html/ind00002.htm");
    // The surnames page itself: 6.
    remove("html/names1.htm");
    // The page from the runs above has to go first, because mkdir fails where a file of that name
    // exists.
    remove("html/surnames.htm");
    mkdir("html/surnames.htm", 0777);
    EXPECT_EQ(RunStage(BuildSurnamesPage), RC_OUTPUT_NOT_CREATED);
    // The vector holds the log as it was read earlier, so it must be read again to see this run.
    log = testsupport::ReadLines(strLogFile);
    EXPECT_NE(std::find(log.begin(), log.end(), "Unable to create new SURNAMES file."), log.end());
    EXPECT_EQ(log.back(), "Unable to write html/surnames.htm: a folder is in its place.");
}
