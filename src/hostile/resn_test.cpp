// RESN confidential and privacy honoured on every record and structure that
// carries one, through the real program in both frames with every part of the
// site on: a restricted event, fact, family, picture (inline and a multimedia
// record), source and note record leaves nothing of itself in any file of the
// site (pages, indexes, gendex.txt, the search shards, the structured data,
// the copied pictures and thumbnails). RESN locked changes nothing.
#include <filesystem>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

// Every text that must not reach the site holds "Secret"; every one beside it
// that must, "Open" (or "Locked").
const char kTree[] = "0 HEAD\n1 CHAR ANSI\n"
                     "0 @I1@ INDI\n1 NAME Anna /Holm/\n1 SEX F\n"
                     "1 BIRT\n2 DATE 1 JAN 1850\n2 PLAC SecretTown\n2 SOUR @S1@\n2 RESN privacy\n"
                     "1 DEAT\n2 RESN confidential\n2 DATE 3 MAR 1920\n2 PLAC SecretPort\n"
                     "1 BURI\n2 DATE 1920\n2 PLAC OpenYard\n2 SOUR @S2@\n"
                     "1 OCCU SecretJob\n2 RESN confidential\n2 PLAC SecretMill\n"
                     "1 RESI\n2 PLAC OpenStreet\n"
                     "1 OBJE\n2 FILE photos/secret.jpg\n2 TITL SecretPicture\n2 RESN privacy\n"
                     "1 OBJE @M1@\n"
                     "1 OBJE\n2 FILE photos/open.jpg\n2 TITL OpenPicture\n"
                     "1 NOTE @N1@\n1 NOTE @N2@\n1 FAMS @F1@\n1 FAMS @F2@\n"
                     "0 @I2@ INDI\n1 NAME Bert /Holm/\n1 SEX M\n1 RESN locked\n"
                     "1 BIRT\n2 DATE 1845\n2 PLAC LockedTown\n2 RESN locked\n"
                     "1 DEAT\n2 DATE 1910\n1 FAMS @F1@\n"
                     "0 @I3@ INDI\n1 NAME Carl /Berg/\n1 SEX M\n1 BIRT\n2 DATE 1840\n"
                     "1 DEAT\n2 DATE 1915\n1 FAMS @F2@\n"
                     "0 @I4@ INDI\n1 NAME Dora /Holm/\n1 BIRT\n2 DATE 1872\n1 DEAT\n2 DATE 1950\n"
                     "1 FAMC @F1@\n"
                     "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I4@\n1 RESN privacy\n"
                     "1 MARR\n2 DATE 1870\n2 PLAC SecretChurch\n2 SOUR @S2@\n3 PAGE SecretPage\n"
                     "1 DIV\n2 PLAC SecretCourt\n1 NOTE SecretFamilyNote\n"
                     "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I1@\n1 RESN locked\n"
                     "1 MARR\n2 DATE 1868\n2 PLAC SecretChapel\n2 RESN confidential\n"
                     "1 ENGA\n2 PLAC OpenGarden\n1 NOTE OpenFamilyNote\n"
                     "0 @M1@ OBJE\n1 FILE photos/media.jpg\n1 TITL SecretMedia\n1 RESN privacy\n"
                     "0 @N1@ NOTE SecretNote\n1 CONT SecretLine\n1 RESN confidential\n"
                     "0 @N2@ NOTE OpenNote\n1 RESN locked\n"
                     "0 @S1@ SOUR\n1 TITL SecretSource\n1 RESN privacy\n"
                     "0 @S2@ SOUR\n1 RESN locked\n1 TITL OpenSource\n"
                     "0 TRLR\n";

int Build(char frame) {
    std::string sets;
    for (const char *s :
         {"EMAIL=anna@example.org", "HOME=https://example.org/", "NOTES=Y", "SOURCES=Y", "PHOTOS=Y",
          "FACTS=Y", "SOUNDEX=Y", "PEDIGREEALL=Y", "DESCENDANTS=Y", "SEARCH=Y", "SOURCEPAGES=Y",
          "SUBDIRS=Y", "SITEURL=https://example.org/tree/"})
        sets += std::string(" --set ") + s;
    return testsupport::RunCommand("'" + testsupport::BinDir() + "/kinloom-batch' -C work --quiet" +
                                   sets + " --set MODERN=" + frame + " tree.ged >out.txt 2>&1");
}

TEST(Resn, RestrictedRecordsAndEventsLeaveNothingInTheSite) {
    std::string picture = ReadFile(testsupport::SourceDir() + "/testdata/modern/asa.jpg");
    ASSERT_FALSE(picture.empty());
    for (char frame : {'N', 'Y'}) {
        SCOPED_TRACE(std::string("MODERN=") + frame);
        testsupport::ScratchDir dir;
        fs::create_directories("work/photos");
        testsupport::WriteFile("work/tree.ged", kTree);
        for (const char *name : {"secret.jpg", "media.jpg", "open.jpg"})
            testsupport::WriteFile(std::string("work/photos/") + name, picture);
        ASSERT_EQ(Build(frame), 0) << ReadFile("out.txt");
        std::string all; // every file of the site, and its name
        size_t files = 0;
        for (const auto &e : fs::recursive_directory_iterator("work/html")) {
            if (!e.is_regular_file()) continue;
            std::string name = e.path().string();
            SCOPED_TRACE(name);
            std::string lower = name;
            for (char &c : lower) c = (char)tolower((unsigned char)c);
            EXPECT_EQ(lower.find("secret"), std::string::npos) << "a restricted picture's copy";
            EXPECT_EQ(lower.find("media"), std::string::npos) << "a restricted record's picture";
            std::string text = ReadFile(name);
            EXPECT_EQ(text.find("Secret"), std::string::npos) << text.substr(0, 4000);
            all += name + "\n" + text;
            ++files;
        }
        EXPECT_GT(files, 10u);
        for (const char *shown :
             {"OpenYard", "OpenStreet", "OpenPicture", "open.jpg", "OpenNote", "OpenSource",
              "OpenGarden", "OpenFamilyNote", "LockedTown", "Anna", "Dora"})
            EXPECT_NE(all.find(shown), std::string::npos) << shown << " is shown";
    }
}

} // namespace
