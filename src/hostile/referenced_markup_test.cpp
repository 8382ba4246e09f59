// Text from the GEDCOM file is text, however it is written: markup spelt with
// character references ("&#60;img onerror=...&#62;", "&#34; onmouseover=&#34;",
// "&lt;script&gt;") in every text field of a tree, through the real program in
// both frames with every part of the site on. Each page is read as a browser's
// tokenizer reads it and must hold no element or attribute that the same tree
// with harmless letters in the same places does not give; no address may run a
// script; the scripts and the plain files keep their shape.
#include <map>
#include <set>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "testsupport/markup.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::ReadFile;

// The markup a cousin's file might carry, and the same shape in harmless letters.
const char kMarkup[] =
    "&#60;img src=x onerror=alert(1)&#62;&#34; onmouseover=&#34;alert(2)&#39; "
    "x=&#39;&lt;script&gt;alert(3)&lt;/script&gt;&#x3C;svg onload=alert(4)&#X3E;";
const char kLetters[] =
    "&#40;img src=x onerror=alert(1)&#41;&#42; onmouseover=&#42;alert(2)&#43; "
    "x=&#43;&#40;script&#41;alert(3)&#40;/script&#41;&#x28;svg onload=alert(4)&#X29;";
// A note as a web service exports it, for the modern pages' allow-list: an
// address of a script spelt with references and in mixed case, event
// attributes on an allowed tag; beside it the same shape, harmless.
const char kNoteMarkup[] = "&#60;a href=&#34;jav&#x61;script:alert(6)&#34;&#62;x&#60;/a&#62; "
                           "<A HREF=\"JaVaScRiPt&#58;alert(7)\">y</A> <b onclick=alert(8)>z</b> "
                           "<a href=\"https://x.example/\" onmouseover=\"alert(9)\">w</a>";
const char kNoteLetters[] = "&#60;a href=&#34;https://x.example/&#34;&#62;x&#60;/a&#62; "
                            "<A HREF=\"https://x.example/\">y</A> <b>z</b> "
                            "<a href=\"https://x.example/\">w</a>";
const char kAddressMarkup[] = "&#34; onerror=&#34;alert(5)";
const char kAddressLetters[] = "&#42; onerror=&#42;alert(5)";

const char kTree[] = "0 HEAD\n1 CHAR ANSI\n"
                     "0 @I1@ INDI\n1 NAME Eve@P@ /Smith@P@/\n1 SEX F\n"
                     "1 BIRT\n2 DATE 1 JAN 1850\n2 PLAC Town@P@\n2 SOUR @S1@\n3 PAGE page@P@\n"
                     "1 DEAT\n2 DATE 2 FEB 1920\n2 PLAC Port@P@\n"
                     "1 OCCU Weaver@P@\n1 RESI\n2 PLAC Street@P@\n1 EVEN Fair@P@\n2 TYPE Kind@P@\n"
                     "1 FAMS @F1@\n"
                     "1 OBJE\n2 FILE https://pics.example/eve.jpg@Q@\n2 TITL Portrait@P@\n"
                     "1 OBJE\n2 FILE javascript&#58;alert(1)\n2 TITL Script@P@\n"
                     "1 OBJE\n2 FILE photos/pic@P@.jpg\n2 TITL Local@P@\n"
                     "1 NOTE Note@P@\n2 CONC more@P@\n2 CONT next@P@\n1 NOTE @N1@\n"
                     "0 @I2@ INDI\n1 NAME Adam@P@ /Smith@P@/\n1 SEX M\n1 BIRT\n2 DATE 1845\n"
                     "1 DEAT\n2 DATE 1910\n1 FAMS @F1@\n"
                     "0 @I3@ INDI\n1 NAME Cain@P@ /Smith/\n1 BIRT\n2 DATE 1870\n1 DEAT\n"
                     "2 DATE 1930\n1 FAMC @F1@\n"
                     "0 @I4@ INDI\n1 NAME Lone@P@ /Wolf@P@/\n1 DEAT\n2 DATE 1900\n"
                     "1 NOTE Alone@P@\n"
                     "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@\n"
                     "1 MARR\n2 DATE 1869\n2 PLAC Church@P@\n1 DIV\n2 PLAC Court@P@\n"
                     "1 NOTE Family@P@\n"
                     "0 @N1@ NOTE Shared@P@\n1 CONT line@P@\n1 CONT @N@\n"
                     "0 @S1@ SOUR\n1 TITL Register@P@\n1 AUTH Author@P@\n1 PUBL Press@P@\n"
                     "1 TEXT Text@P@\n"
                     "0 TRLR\n";

std::string Tree(const char *payload, const char *address, const char *note) {
    std::string g = kTree;
    for (size_t p; (p = g.find("@N@")) != std::string::npos;) g.replace(p, 3, note);
    for (size_t p; (p = g.find("@P@")) != std::string::npos;) g.replace(p, 3, payload);
    for (size_t p; (p = g.find("@Q@")) != std::string::npos;) g.replace(p, 3, address);
    return g;
}

// The site of `gedcom` in folder `dir`, every part on.
int Build(const std::string &dir, const std::string &gedcom, char frame) {
    testsupport::WriteFile(dir + "/tree.ged", gedcom);
    std::string sets;
    for (const char *s :
         {"EMAIL=anna@example.org", "HOME=https://example.org/", "NOTES=Y", "SOURCES=Y", "PHOTOS=Y",
          "FACTS=Y", "SOUNDEX=Y", "PEDIGREEALL=Y", "DESCENDANTS=Y", "SEARCH=Y", "SOURCEPAGES=Y",
          "SUBDIRS=Y", "SITEURL=https://example.org/tree/"})
        sets += std::string(" --set ") + s;
    sets += std::string(" --set MODERN=") + frame;
    return testsupport::RunCommand("'" + testsupport::BinDir() + "/kinloom-batch' -C " + dir +
                                   " --quiet" + sets + " tree.ged >" + dir + ".out 2>&1");
}

bool EndsWith(const std::string &s, const char *end) {
    size_t n = strlen(end);
    return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

bool IsPage(const std::string &f) {
    return EndsWith(f, ".htm") || EndsWith(f, ".html");
}

// A script with the text of its strings taken out: what is left is its code.
std::string ScriptCode(const std::string &js) {
    std::string code;
    for (size_t k = 0; k < js.size(); ++k) {
        code += js[k];
        if (js[k] != '"') continue;
        for (++k; k < js.size() && js[k] != '"'; ++k)
            if (js[k] == '\\') ++k;
        code += '"';
    }
    return code;
}

// Whether a browser would run the address: a scheme of script or data, after
// the blanks and controls it skips.
bool RunsScript(std::string v) {
    std::string plain;
    for (char c : v)
        if ((unsigned char)c > ' ') plain += (char)tolower((unsigned char)c);
    return plain.rfind("javascript:", 0) == 0 || plain.rfind("vbscript:", 0) == 0 ||
           plain.rfind("data:", 0) == 0;
}

TEST(ReferencedMarkup, EveryTextFieldStaysTextInBothFrames) {
    for (char frame : {'N', 'Y'}) {
        SCOPED_TRACE(std::string("MODERN=") + frame);
        testsupport::ScratchDir dir;
        ASSERT_EQ(Build("markup", Tree(kMarkup, kAddressMarkup, kNoteMarkup), frame), 0)
            << ReadFile("markup.out");
        ASSERT_EQ(Build("letters", Tree(kLetters, kAddressLetters, kNoteLetters), frame), 0)
            << ReadFile("letters.out");
        std::vector<std::string> files = testsupport::ListFiles("markup/html");
        ASSERT_EQ(files, testsupport::ListFiles("letters/html")) << "the same files";

        std::set<std::string> written; // what the frame writes around harmless text
        for (const std::string &f : files)
            if (IsPage(f))
                for (const auto &tag : testsupport::PageTags(ReadFile("letters/html/" + f)))
                    written.insert(testsupport::TagSignature(tag));
        size_t pages = 0, shown = 0, built = 0;
        for (const std::string &f : files) {
            SCOPED_TRACE(f);
            std::string page = ReadFile("markup/html/" + f);
            if (EndsWith(f, ".js")) {
                EXPECT_EQ(ScriptCode(page), ScriptCode(ReadFile("letters/html/" + f)));
                continue;
            }
            if (!IsPage(f)) continue;
            ++pages;
            for (const auto &tag : testsupport::PageTags(page)) {
                EXPECT_TRUE(written.count(testsupport::TagSignature(tag)))
                    << "<" << testsupport::TagSignature(tag) << "> is none of the frame's";
                for (const auto &a : tag.attributes) {
                    EXPECT_FALSE(RunsScript(a.second)) << a.first << "=" << a.second;
                    EXPECT_EQ(a.second.find("&?"), std::string::npos) << a.first << "=" << a.second;
                }
                EXPECT_EQ(tag.text.find('<'), std::string::npos) << tag.text;
            }
            // The markup is there to read, escaped once.
            if (page.find("&lt;img src=x onerror=alert(1)&gt;&quot; onmouseover=&quot;alert(2)") !=
                std::string::npos)
                ++shown;
            EXPECT_EQ(page.find("&amp;#60;"), std::string::npos) << "escaped twice";
            EXPECT_EQ(page.find("alert(6)\""), std::string::npos) << "a script's address";
            // The allow-list built its own elements of the note, and nothing else.
            if (page.find("<b>z</b> <a href=\"https://x.example/\">w</a>") != std::string::npos)
                ++built;
            EXPECT_EQ(page.find("&amp;lt;"), std::string::npos) << "escaped twice";
        }
        EXPECT_GT(pages, 10u);
        EXPECT_GT(shown, 5u);
        EXPECT_EQ(built > 0, frame == 'Y') << "the note's markup on the modern note page";
        // The plain files keep their shape: seven fields to a GENDEX line.
        std::vector<std::string> gendex = testsupport::ReadLines("markup/html/gendex.txt");
        EXPECT_EQ(gendex.size(), testsupport::ReadLines("letters/html/gendex.txt").size());
        for (size_t k = 1; k < gendex.size(); ++k)
            EXPECT_EQ(std::count(gendex[k].begin(), gendex[k].end(), '|'), 7) << gendex[k];
        EXPECT_EQ(ReadFile("markup/html/sitemap.xml").find("alert"), std::string::npos);
    }
}

} // namespace
