// Setting values that would break kinloom.cfg or a page: a control character in
// any value (given with --set, with --init --set, or found in kinloom.cfg), a
// LANGUAGE that is no language tag and an EXTENSION that would name the site's other files. --set
// refuses them with status 10 before anything is touched; a run refuses them with 10 and a log
// line; kinloom.cfg is never written with one.
#include <string>
#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

int Batch(const std::string &args) {
    return testsupport::RunCommand("'" + testsupport::BinDir() + "/kinloom-batch' " + args +
                                   " >batch.out 2>batch.err </dev/null");
}

const char kGedcom[] = "0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n";
const char kAddresses[] = "--set EMAIL=anna@example.org --set HOME=http://example.org/ ";

// One shell word, whatever bytes it holds (a line end, a tab, a quote).
std::string Quoted(const std::string &s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

TEST(SettingValues, ControlCharactersAndBadLanguageTagsAreRefusedWith10) {
    struct Case {
        const char *set;
        const char *why;
    } cases[] = {
        {"HOME=http://example.org/\nPRIVACY=N", "a line feed in HOME"},
        {"SITEURL=https://example.org/\r\nPRIVACY=N", "CR LF in SITEURL"},
        {"SBORN=Born\tin", "a tab in a label"},
        {"NOTES=\n", "a line feed as an option's value"},
        {"LANGUAGE=en\x7f", "DEL"},
        {"SLIVING=\x1b[31mLiving", "an escape"},
        {"LANGUAGE=e\"onkinloom", "a quote in LANGUAGE"},
        {"LANGUAGE=en US", "a blank in LANGUAGE"},
        {"LANGUAGE=en_GB", "an underscore in LANGUAGE"},
        {"LANGUAGE=-en", "a tag that begins with a hyphen"},
        {"LANGUAGE=", "an empty LANGUAGE"},
        {"LANGUAGE=abcdefgh-abcdefgh-abcdefgh-abcdefghi", "36 characters"},
        {"EXTENSION=js", "an extension that would name the search script"},
        {"EXTENSION=ht\"m", "a quote in EXTENSION"},
        {"EXTENSION=", "an empty EXTENSION"},
    };
    for (bool init : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(init ? "--init: " : "run: ") + c.why);
            testsupport::ScratchDir dir;
            WriteFile("tree.ged", kGedcom);
            std::string args = init ? "--init new " : std::string(kAddresses) + "tree.ged ";
            EXPECT_EQ(Batch(args + "--set " + Quoted(c.set)), 10);
            std::string err = ReadFile("batch.err");
            EXPECT_EQ(err.rfind("kinloom-batch: --set ", 0), 0u) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
            EXPECT_FALSE(FileExists("kinloom.log")) << "no run began";
            EXPECT_FALSE(FileExists("html"));
            EXPECT_FALSE(FileExists("new")) << "--init made nothing";
        }
    }
}

TEST(SettingValues, LanguageTagsThatFit) {
    for (const char *tag :
         {"en", "de-CH-1901", "sr-Latn-RS", "abcdefgh-abcdefgh-abcdefgh-abcdefgh"}) {
        SCOPED_TRACE(tag);
        testsupport::ScratchDir dir;
        WriteFile("tree.ged", kGedcom);
        EXPECT_EQ(
            Batch(std::string(kAddresses) + "--set MODERN=Y --set LANGUAGE=" + tag + " tree.ged"),
            0)
            << ReadFile("batch.err");
        EXPECT_NE(ReadFile("html/index.html").find(std::string("<html lang=\"") + tag + "\""),
                  std::string::npos);
    }
}

// A kinloom.cfg edited by hand: a control character in a line gives the
// setting its default (and a log line); a LANGUAGE that is no tag ends the run.
TEST(SettingValues, KinloomCfgValuesAreJudgedToo) {
    {
        testsupport::ScratchDir dir;
        WriteFile("tree.ged", kGedcom);
        WriteFile("kinloom.cfg", "EXTENSION=js\n");
        EXPECT_EQ(Batch(std::string(kAddresses) + "tree.ged"), 10);
        EXPECT_NE(ReadFile("kinloom.log").find("EXTENSION is not an ending of pages"),
                  std::string::npos);
        EXPECT_FALSE(FileExists("html/gendex.txt"));
        WriteFile("kinloom.cfg", "EXTENSION=html\n");
        EXPECT_EQ(Batch(std::string(kAddresses) + "tree.ged"), 0) << ReadFile("batch.err");
        EXPECT_TRUE(FileExists("html/surnames.html"));
    }
    testsupport::ScratchDir dir;
    WriteFile("tree.ged", kGedcom);
    WriteFile("kinloom.cfg", std::string("SBORN=Bo\x01rn\r\nLANGUAGE=en\"x\r\n"));
    EXPECT_EQ(Batch(std::string(kAddresses) + "tree.ged"), 10);
    std::string log = ReadFile("kinloom.log");
    EXPECT_NE(log.find("SBORN holds a control character; Born is used."), std::string::npos) << log;
    EXPECT_NE(log.find("LANGUAGE is not a language tag"), std::string::npos) << log;
    EXPECT_NE(ReadFile("batch.err").find("A setting cannot be used"), std::string::npos);
    EXPECT_FALSE(FileExists("html/gendex.txt")) << "no page was written";
}

// The addresses every page links are judged as the pages carry them: a
// reference in one is the letter it names.
TEST(SettingValues, AddressesAreJudgedWithTheirReferencesRead) {
    struct Case {
        const char *set;
        int status;
        const char *logged;
    } cases[] = {
        {"HOME=javascript&#58;alert(1)", 10, "HOME is not an http or https address"},
        {"HOME=&#106;avascript:alert(1)", 10, "HOME is not an http or https address"},
        {"HOME=data&#58;text/html,x", 10, "HOME is not an http or https address"},
        {"HOME=data&#x3A;text/html,x", 0, nullptr}, // no reference of the pages: a path
        {"EMAIL=anna@example.org&#34;&#62;", 10, "EMAIL is not an e-mail address"},
        {"SITEURL=https://example.org/&#34;", 10, "SITEURL is not an http or https address"},
        {"SITEURL=https&#58;//example.org/", 10, "SITEURL is not an http or https address"},
        {"HOME=https://example.org/?a=1&amp;b=2", 0, nullptr},
        {"HOME=javascript&colon;alert(1)", 0, nullptr}, // no reference of the pages: a path
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        testsupport::ScratchDir dir;
        WriteFile("tree.ged", kGedcom);
        EXPECT_EQ(Batch(std::string(kAddresses) + "--set " + Quoted(c.set) + " tree.ged"),
                  c.status);
        std::string log = ReadFile("kinloom.log");
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
            EXPECT_FALSE(FileExists("html/surnames.htm"));
        } else {
            // Written as text: the page links a relative address, never a script.
            std::string page = ReadFile("html/surnames.htm");
            EXPECT_EQ(page.find("HREF=\"javascript:"), std::string::npos);
        }
    }
}

} // namespace
