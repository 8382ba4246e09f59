// Who is judged living from their family's dates: each case of the rule through
// the whole program (testdata/privacy/judged.ged, one small family per case, this
// year 2000), and walks that end in a tree where someone is their own ancestor.
#include "conversion/site/site_testing.h"

using namespace sitetest;

namespace {

std::string JudgedFixture() {
    return testsupport::ReadFile(testsupport::SourceDir() + "/testdata/privacy/judged.ged");
}

} // namespace

// gendex.txt has a line for each person shown, none for one kept private.
TEST(LivingByFamily, EachCaseOfTheRule) {
    testsupport::ScratchDir scratch;
    setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
    setenv("TZ", "UTC", 1);
    tzset();
    testsupport::UseRunSettings("judged.ged");
    std::string text = JudgedFixture();
    ASSERT_FALSE(text.empty());
    testsupport::WriteFile("judged.ged", text);
    privacy = 'Y';
    ASSERT_EQ(CreateKinloom(), RC_OK);
    unsetenv("SOURCE_DATE_EPOCH");
    const std::string gendex = testsupport::ReadFile("html/gendex.txt");
    ASSERT_FALSE(gendex.empty());

    struct Case {
        const char *name;
        bool fPrivate;
    } cases[] = {
        {"Subject /Spouse1415/", false}, // no dates, a spouse dead in 1415
        {"Subject /Child1900/", false}, // a child born in 1900: born by 1885
        {"Subject /Parent1960/", true}, // a parent born in 1960
        {"Subject /Spouse1950/", true}, // a spouse born in 1950
        {"Subject /DeathY/", false}, // DEAT Y, born 1950
        {"Subject /Married1900/", false}, // married in 1900 (at 12 at the youngest), no birth
        {"Subject /Christened1990/", true},
        {"Subject /Restricted/", true}, // RESN privacy, dead in 1800
        // A line of six generations, a birth in 1700 only at its top: a parent may
        // be 60 at a birth, so the fifth and sixth may have been born by 1940 and 2000.
        {"Gen1 /Eldest/", false},
        {"Gen2 /Eldest/", false},
        {"Gen3 /Eldest/", false},
        {"Gen4 /Eldest/", false},
        {"Gen5 /Eldest/", true},
        {"Gen6 /Eldest/", true},
        // ... and only at its foot: each generation up was born 15 years earlier at the latest.
        {"Gen1 /Youngest/", false},
        {"Gen2 /Youngest/", false},
        {"Gen3 /Youngest/", false},
        {"Gen4 /Youngest/", false},
        {"Gen5 /Youngest/", false},
        {"Gen6 /Youngest/", false},
        {"Subject /Dateless/", true}, // no date in the whole family
        {"Kin /Dateless/", true},
        {"Subject /Buried/", false}, // a burial without a date
        {"Subject /Cremated/", false},
        {"Subject /Grandchild1880/", false}, // a grandchild born in 1880
        {"Middle /Grandchild1880/", false},
        {"Subject /Sibling1800/", false}, // a sibling born in 1800, no parents known
        {"Subject /ParentDied1800/", false},
        {"Subject /SpouseDied1880/", false}, // married by 1880, so born by 1868
        {"Subject /Census1880/", false}, // a census of 1880, with FACTS off
        {"Subject /BornAfter1800/", true}, // a birth open at its end may be of any year since
        {"Subject /Changed1800/", true}, // the date of a change (CHAN) is no event of theirs
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Contains(gendex, std::string("|") + c.name + "|"), !c.fPrivate);
    }
}

// The store filled by hand: A and B each the other's parent, a child of B's born
// in 1990. Each pass would take A and B 30 years further back, until they were
// dead: the walk ends, the bounds still falling are forgotten, all three are
// kept private.
class LivingLoopTest : public SiteTest {};

TEST_F(LivingLoopTest, AnAncestryLoopEndsTheWalkAndKeepsItsPeoplePrivate) {
    individual a = Person(1, "A /Loop/"), b = Person(2, "B /Loop/"), c = Person(3, "C /Loop/");
    a.fams[0] = 10;
    a.famc[0] = 11;
    b.famc[0] = 10;
    b.fams[0] = 11;
    b.fams[1] = 12;
    c.famc[0] = 12;
    c.birthyear = c.bornby = 1990;
    for (const individual &r : {a, b, c}) Put(r);
    family f10 = Family(10, 1, 0), f11 = Family(11, 2, 0), f12 = Family(12, 2, 0);
    f10.child[0] = 2;
    f11.child[0] = 1;
    f12.child[0] = 3;
    for (const family &f : {f10, f11, f12}) Put(f);

    privacy = 'Y';
    ASSERT_EQ(RunStage(MarkLivingPeople), RC_OK);
    for (int32_t no : {1, 2, 3}) EXPECT_TRUE(ShowPerson(no).fPrivate) << no;
}
