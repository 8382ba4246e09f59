// The bundled example as its readers see it: kinloom-batch converts examples/
// in a scratch folder, the pictures are put beside the pages, every link and
// picture of the site must resolve (with and without subdirectories), and a
// headless Chromium walks surnames -> names -> family group page, reading the
// rendered DOM of each step and saving screenshots under the build folder. The
// example publishes with PRIVACY on: its people born in the last hundred years
// are shown as "Living" and nothing else.
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <unistd.h>

#include "testsupport/browser.h"
#include "testsupport/linkcheck.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Browser;
using testsupport::FindChromium;
using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunCommand;

// The source and program folders as absolute paths, taken before a test moves
// into its scratch folder.
struct Folders {
    std::string source = fs::absolute(testsupport::SourceDir()).lexically_normal().string();
    std::string bin = fs::absolute(testsupport::BinDir()).lexically_normal().string();
};

// Copies examples/ to `work` (with the meta.htm `meta` instead of its own, when
// given) and converts it in the classic frame with the given SUBDIRS (and the --set options
// `more`): the conversion alone puts the pictures where the pages show them. Returns what
// kinloom-batch printed; the exit status goes to `status`.
std::string BuildExampleSite(const Folders &folders, const std::string &work, char subdirs,
                             int *status, const std::string &meta = "",
                             const std::string &more = "") {
    fs::copy(folders.source + "/examples", work, fs::copy_options::recursive);
    if (!meta.empty())
        fs::copy_file(meta, work + "/meta.htm", fs::copy_options::overwrite_existing);
    std::string out = work + "/../batch-" + subdirs + ".out";
    *status = RunCommand("SOURCE_DATE_EPOCH=1700000000 " + Quote(folders.bin + "/kinloom-batch") +
                         " --quiet -C " + Quote(work) + " --set MODERN=N --set SUBDIRS=" + subdirs +
                         " " + more + " >" + Quote(out) + " 2>&1 </dev/null");
    return ReadFile(out);
}

// The value of `attribute` in every `tag` of an HTML page, as written.
std::vector<std::string> AttributeValues(const std::string &page, const std::string &tag,
                                         const std::string &attribute) {
    std::vector<std::string> values;
    std::regex re("<" + tag + "\\b[^>]*\\b" + attribute + "=\"([^\"]*)\"", std::regex::icase);
    for (std::sregex_iterator it(page.begin(), page.end(), re), end; it != end; ++it)
        values.push_back((*it)[1]);
    return values;
}

TEST(ExampleSite, EveryLinkPictureAndBackgroundResolvesWithAndWithoutSubdirectories) {
    Folders folders;
    for (char subdirs : {'Y', 'N'}) {
        SCOPED_TRACE(std::string("SUBDIRS=") + subdirs);
        testsupport::ScratchDir dir;
        std::string work = dir.path() + "/work";
        int status = -1;
        std::string said = BuildExampleSite(folders, work, subdirs, &status);
        ASSERT_EQ(status, 0) << said;
        // The run copies the pictures of photos/ beside the photo pages; the one
        // FILE with a path of the exporting machine is found by its name.
        EXPECT_EQ(said, "Finished\n");
        std::string log = ReadFile(work + "/kinloom.log");
        EXPECT_EQ(log.find("Unable"), std::string::npos) << log;
        EXPECT_NE(log.find("\nPhoto file C:\\Genealogy\\Photos\\William_1865.JPG found as "
                           "photos/william_1865.jpg\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("Photo recs Written=14\n"), std::string::npos) << log;

        testsupport::LinkCheckOptions options;
        options.fAnchors = true;
        testsupport::LinkReport report = testsupport::CheckSiteLinks(work + "/html", options);
        // The one anchor without a target is by design: the surnames page lists
        // the blank surname of the stillborn son who has no NAME line, and the
        // names page leaves unnamed people out. The file itself exists.
        for (const std::string &p : report.problems)
            if (p != "surnames.htm: names1.htm# : no such anchor") ADD_FAILURE() << p;
        EXPECT_EQ(report.problems.size(), 1u);
        // 23 families, 1 unattached person, 10 + 4 note pages, 5 charts, 11 photos
        // (none of the three of living people), the surnames page, one names page
        // and the search page, and the descendant charts of the 34 people with
        // children who are not kept private, and the places index with the
        // pages of the 47 places of the events shown, and the pages of the 8 source
        // records with the sources index (SOURCEPAGES=Y). Each photo shows its thumbnail.
        EXPECT_EQ(report.pages, 57u + 34u + 48u + 9u);
        EXPECT_EQ(report.images, 11u) << "every photo page shows its thumbnail";
        EXPECT_GT(report.links, 400u);

        // The link checker leaves the background out; the example's pages
        // must show it, so it has to lie beside every page.
        size_t backgrounds = 0;
        for (const std::string &rel : testsupport::ListFiles(work + "/html")) {
            if (fs::path(rel).extension() != ".htm") continue;
            fs::path page = fs::path(work) / "html" / rel;
            EXPECT_EQ(ReadFile(page).find("kinloom.example"), std::string::npos)
                << rel << ": a credit link that never resolves";
            for (const std::string &bg : AttributeValues(ReadFile(page), "BODY", "BACKGROUND")) {
                ++backgrounds;
                EXPECT_TRUE(fs::is_regular_file(page.parent_path() / bg)) << rel << ": " << bg;
            }
        }
        EXPECT_EQ(backgrounds, 56u + 34u + 48u + 9u);

        // The living: in the indexes by the label and their surname only, in
        // gendex.txt not at all.
        std::string names = ReadFile(work + "/html/names1.htm");
        EXPECT_NE(names.find("\">REID, Living</A><BR>"), std::string::npos);
        for (const char *secret : {"Lucy", "(1988-)", "Emma", "3 MAR 1960", "(1925-)"})
            EXPECT_EQ(names.find(secret), std::string::npos) << secret;
        // Their photos have no page, and the pictures are not put into the site.
        std::string pho = work + (subdirs == 'Y' ? "/html/pho/" : "/html/");
        EXPECT_TRUE(fs::is_regular_file(pho + "walter_1910.jpg"));
        for (const char *photo : {"emma_1985.jpg", "lucy_1995.jpg"})
            EXPECT_FALSE(fs::exists(pho + photo)) << photo;
        std::string gendex = ReadFile(work + "/html/gendex.txt");
        EXPECT_EQ(gendex.find("Lucy"), std::string::npos);
        EXPECT_NE(gendex.find("|Walter /Thornbury/|1 MAY 1880|"), std::string::npos);
    }
}

// With nobody kept private, every picture of the example's photos/ folder is
// shown by a photo page (as its thumbnail, on the example's modern pages) and
// lies beside it, the one its GEDCOM file names by a path of the exporting
// Windows machine too.
TEST(ExampleSite, EveryPictureOfItsPhotosFolderIsShownWhenNoneIsPrivate) {
    Folders folders;
    testsupport::ScratchDir dir;
    std::string work = dir.path() + "/work";
    int status = -1;
    std::string said = BuildExampleSite(folders, work, 'Y', &status, "",
                                        "--set PRIVACY=N --set MODERN=Y --set DESCENDANTS=N");
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(said, "Finished\n");
    std::string shown;
    for (const std::string &rel : testsupport::ListFiles(work + "/html/pho"))
        if (fs::path(rel).extension() == ".htm") shown += ReadFile(work + "/html/pho/" + rel);
    size_t pictures = 0;
    for (const std::string &name : testsupport::ListFiles(folders.source + "/examples/photos")) {
        SCOPED_TRACE(name);
        ++pictures;
        EXPECT_NE(shown.find("<a href=\"../../pho/" + name + "\"><img src=\"../../pho/thumbs/"),
                  std::string::npos)
            << "its thumbnail, linking to it";
        EXPECT_EQ(ReadFile(work + "/html/pho/" + name),
                  ReadFile(folders.source + "/examples/photos/" + name));
    }
    EXPECT_EQ(pictures, 14u);
    testsupport::LinkReport report = testsupport::CheckSiteLinks(work + "/html", {});
    EXPECT_EQ(report.images, 14u);
    for (const std::string &p : report.problems)
        if (p != "surnames.htm: names1.htm# : no such anchor") ADD_FAILURE() << p;
}

// ---------------------------------------------------------------- the browser

// The address of the page that `href` names, seen from the page at `from`
// (a file path, a fragment allowed after it).
std::string Follow(const std::string &from, const std::string &href) {
    std::string file = href.substr(0, href.find('#'));
    std::string fragment = href.size() > file.size() ? href.substr(file.size()) : "";
    fs::path base = fs::path(from.substr(0, from.find('#'))).parent_path();
    return (base / file).lexically_normal().string() + fragment;
}

std::string FileUrl(const std::string &path) {
    return "file://" + path;
}

// The HREFs of the links whose whole text is `text`, in page order (the DOM
// writes tags in small letters and the attribute as it was given).
std::vector<std::string> HrefsOf(const std::string &dom, const std::string &text) {
    std::string quoted = std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    std::regex re("<a href=\"([^\"]*)\">" + quoted + "</a>");
    std::vector<std::string> hrefs;
    for (std::sregex_iterator it(dom.begin(), dom.end(), re), end; it != end; ++it)
        hrefs.push_back((*it)[1]);
    return hrefs;
}

// The HREF of the first such link, or "".
std::string HrefOf(const std::string &dom, const std::string &text) {
    std::vector<std::string> hrefs = HrefsOf(dom, text);
    return hrefs.empty() ? "" : hrefs[0];
}

std::string TitleOf(const std::string &dom) {
    std::smatch m;
    return std::regex_search(dom, m, std::regex("<title>([^<]*)</title>")) ? m[1].str() : "";
}

bool Has(const std::string &dom, const std::string &text) {
    return dom.find(text) != std::string::npos;
}

TEST(ExampleSite, BrowserWalksFromSurnamesToNamesToFamilyPagesAndTakesScreenshots) {
    std::string chromium = FindChromium();
    KINLOOM_NEED_TOOL(!chromium.empty(), "chromium (Debian package chromium)");

    Folders folders;
    fs::path artifacts = fs::path(folders.bin).parent_path() / "e2e-artifacts";
    fs::create_directories(artifacts);
    testsupport::ScratchDir dir;
    std::string work = dir.path() + "/work";
    int status = -1;
    std::string said = BuildExampleSite(folders, work, 'Y', &status);
    ASSERT_EQ(status, 0) << said;
    Browser browser{chromium, dir.path()};
    auto keep = [&](const std::string &dom, const char *name) {
        testsupport::WriteFile((artifacts / name).string(), dom);
    };

    // 1. The entry page: headings, totals, a link per surname, accents decoded
    // through the character set that meta.htm declares.
    std::string surnames = work + "/html/surnames.htm";
    std::string dom = browser.Dom(FileUrl(surnames));
    keep(dom, "surnames.dom.html");
    EXPECT_EQ(TitleOf(dom), "Surnames Index Page");
    EXPECT_TRUE(Has(dom, "<h1>All Surnames in Family Tree</h1>")) << dom;
    EXPECT_TRUE(Has(dom, "Tree currently contains 65 individuals, in 23 family groups."));
    EXPECT_TRUE(Has(dom, "<body background=\"sand1.jpg\""));
    EXPECT_TRUE(Has(dom, ">N\u00DA\u00D1EZ</a>")) << "accents of the ANSEL file";
    EXPECT_EQ(HrefOf(dom, "ASHDOWN"), "names1.htm#ASHDOWN");
    EXPECT_EQ(HrefOf(dom, "HOME"), "https://example.org/~thornbury/");
    EXPECT_EQ(HrefOf(dom, "EMAIL"), "mailto:thornbury@example.org");
    std::string href = HrefOf(dom, "THORNBURY");
    ASSERT_EQ(href, "names1.htm#THORNBURY");

    // 2. The names page the surname leads to.
    std::string names = Follow(surnames, href);
    dom = browser.Dom(FileUrl(names));
    keep(dom, "names1.dom.html");
    EXPECT_EQ(TitleOf(dom), "Names Index Page");
    EXPECT_TRUE(Has(dom, "<h1>Family Tree Names</h1>"));
    EXPECT_TRUE(Has(dom, "<a name=\"THORNBURY\"></a>"));
    EXPECT_TRUE(Has(dom, ">DUFRESNE, H\u00E9l\u00E8ne</a> (15 APR 1830-2 JAN 1899)"));
    EXPECT_EQ(HrefOf(dom, "FINCH, Bartholomew"), "ind/ind00061.htm") << "no family: own page";
    EXPECT_EQ(HrefOf(dom, "SURNAMES"), "surnames.htm");
    EXPECT_TRUE(Has(dom, ">THORNBURY, Walter</a> (1 MAY 1880-23 NOV 1952)"));
    href = HrefOf(dom, "THORNBURY, Walter");
    ASSERT_EQ(href, "fam/fam00010.htm");
    EXPECT_FALSE(Has(dom, "Lucy")) << "living, so shown as REID, Living";
    std::string lucy = HrefOf(dom, "REID, Living");
    ASSERT_EQ(lucy, "fam/fam00021.htm");

    // 3. Walter's family group page: the couple, the children, the sources, photos.
    std::string family = Follow(names, href);
    dom = browser.Dom(FileUrl(family));
    keep(dom, "fam00010.dom.html");
    EXPECT_EQ(TitleOf(dom), "Walter THORNBURY/Nora QUINN");
    EXPECT_TRUE(Has(dom, "Husband: <b>Walter THORNBURY</b> (T651)")) << dom;
    EXPECT_TRUE(Has(dom, "   Wife: <b>Nora QUINN</b> (Q500)"));
    EXPECT_TRUE(Has(dom, "<b>CHILDREN</b>"));
    EXPECT_EQ(HrefOf(dom, "George THORNBURY"), "fam00006.htm") << "father";
    EXPECT_EQ(HrefOf(dom, "Harold THORNBURY"), "fam00014.htm") << "child with a family";
    EXPECT_EQ(HrefOf(dom, "Jos\u00E9 N\u00DA\u00D1EZ"), "fam00016.htm") << "a child's spouse";
    // Each footnote names its source by a link to its page (SOURCEPAGES=Y).
    EXPECT_TRUE(Has(dom, "<b>SOURCES</b>\n<a name=\"SRC1\"></a>1) <a "
                         "href=\"../src/src00005.htm\">Family Bible of George Thornbury"));
    EXPECT_TRUE(Has(dom, "4) Letter of Rose Thornbury to her niece Claire, 1950"));
    // The facts (FACTS=Y in the example's kinloom.cfg) below the couple's and the
    // children's births and deaths; a citation's PAGE follows its source. Each
    // place links its page (PLACES=Y there too).
    auto at = [&](const std::string &before, const std::string &place) {
        std::string href = HrefOf(dom, place);
        EXPECT_EQ(href.rfind("../plc/plc", 0), 0u) << place;
        return Has(dom, before + "<a href=\"" + href + "\">" + place + "</a>");
    };
    EXPECT_TRUE(at("\nOccupation: Printer 1910  at: ", "Queen Street, Toronto, Ontario, Canada"));
    EXPECT_TRUE(at("\nResidence: 1921           at: ", "Beech Avenue, Toronto, Ontario, Canada"));
    EXPECT_TRUE(at("\nImmigrated: 1903          at: ", "Toronto, Ontario, Canada"));
    EXPECT_TRUE(
        at("\nChristened: 19 MAR 1905   at: ", "St James Cathedral, Toronto, Ontario, Canada"));
    EXPECT_TRUE(at("\n Buried: 1944             at: ",
                   "Beny-sur-Mer Canadian War Cemetery, Calvados, France"));
    EXPECT_TRUE(Has(dom, "6) <a href=\"../src/src00007.htm\">Canadian service files of the two "
                         "world wars</a>, Service file of Peter"));
    EXPECT_EQ(HrefOf(dom, "FAMILY NOTES"), "../ntf/ntf00010.htm");
    EXPECT_EQ(HrefOf(dom, "SURNAMES"), "../surnames.htm");
    EXPECT_TRUE(Has(dom, "PHOTOS: <a href=\"../pho/pho00006.htm\">1</a>"));
    std::vector<std::string> photos = AttributeValues(dom, "a", "href");
    std::erase_if(photos, [](const std::string &h) { return h.rfind("../pho/", 0) != 0; });
    EXPECT_EQ(photos.size(), 5u) << "Walter, Nora, Harold and Dorothy's two";
    ASSERT_FALSE(photos.empty());

    // 4. Walter's photo page, reached from his family page.
    std::string photo = Follow(family, photos[0]);
    dom = browser.Dom(FileUrl(photo));
    keep(dom, "pho00006.dom.html");
    EXPECT_EQ(TitleOf(dom), "Walter Thornbury in front of the print shop, 1910");
    // The classic page shows the picture itself (the modern one its thumbnail).
    EXPECT_TRUE(Has(dom, "<img src=\"walter_1910.jpg\">"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(photo).parent_path() / "walter_1910.jpg"));
    EXPECT_EQ(HrefOf(dom, "Walter THORNBURY"), "../fam/fam00010.htm");

    // 5. Lucy's chart, reached from her parents' family page.
    std::string lucyFamily = Follow(names, lucy);
    dom = browser.Dom(FileUrl(lucyFamily));
    keep(dom, "fam00021.dom.html");
    // Her parents' family page: three living people, only the label and their
    // surnames; no dates, places, Soundex codes or photos, no marriage.
    EXPECT_EQ(TitleOf(dom), "Living REID/Living THORNBURY");
    EXPECT_TRUE(Has(dom, "Husband: <b>Living REID</b>\n")) << dom;
    EXPECT_TRUE(Has(dom, "   Wife: <b>Living THORNBURY</b>\n"));
    EXPECT_TRUE(Has(dom, "   Name: Living REID\n"));
    EXPECT_TRUE(Has(dom, "Married:                  at:   \n"));
    EXPECT_EQ(HrefOf(dom, "Living THORNBURY"), "fam00019.htm") << "her father, living too";
    for (const char *secret : {"Lucy", "Emma", "1958", "1986", "Toronto, Ontario", "Edinburgh",
                               "R300", "T651", "PHOTOS"})
        EXPECT_FALSE(Has(dom, secret)) << secret;
    std::vector<std::string> charts = HrefsOf(dom, "PEDIGREE"); // her mother's, then hers
    ASSERT_EQ(charts, (std::vector<std::string>{"../ped/ped00056.htm", "../ped/ped00060.htm"}));
    href = charts[1];
    std::string chart = Follow(lucyFamily, href);
    dom = browser.Dom(FileUrl(chart));
    keep(dom, "ped00060.dom.html");
    EXPECT_EQ(TitleOf(dom), "Pedigree Chart For Living REID");
    EXPECT_FALSE(Has(dom, "(1988-)"));
    EXPECT_EQ(HrefOf(dom, "William THORNBURY"), "../fam/fam00001.htm") << "eight generations up";
    EXPECT_TRUE(Has(dom, "(12 MAR 1802-4 NOV 1871)"));

    // Screenshots for people to look at: the entry page, a family group page
    // with facts, sources and photos, one of living people, a pedigree chart and a photo page.
    struct Shot {
        std::string page;
        const char *name;
    } shots[] = {{surnames, "surnames.png"},
                 {family, "family-group.png"},
                 {lucyFamily, "family-living.png"},
                 {chart, "pedigree.png"},
                 {photo, "photo.png"}};
    for (const Shot &s : shots) {
        SCOPED_TRACE(s.name);
        fs::path png = artifacts / s.name;
        fs::remove(png);
        std::string err;
        status =
            browser.Run("--screenshot=" + Quote(png.string()), FileUrl(s.page), "/dev/null", &err);
        EXPECT_EQ(status, 0) << err;
        std::string bytes = ReadFile(png.string());
        EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << png;
        EXPECT_GT(bytes.size(), 20000u) << "a rendered page, not a blank one: " << png;
    }
}

// ---------------------------------------------------------------- a phone's width

// The PNG's width in pixels, from its header; 0 when it is no PNG.
unsigned PngWidth(const std::string &png) {
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return 0;
    unsigned w = 0;
    for (int i = 16; i < 20; ++i) w = w << 8 | static_cast<unsigned char>(png[i]);
    return w;
}

// A phone's screen is narrower than the narrowest browser window (500 pixels),
// so the page is shown in a frame of 400 pixels on a page of its own.
const char kFramed[] = R"(<html><body style="margin:0">
<iframe src="%s" width="400" height="900" style="border:0"></iframe>
<script>
window.addEventListener('message', function (e) {
  document.body.setAttribute('data-measured', e.data);
});
</script></body></html>
)";

// What a script appended to a copy of the page finds once it is laid out: the
// page's width against the frame's, the preformatted blocks wider than the
// screen and whether each scrolls, and the colours of the text and a link.
const char kMeasure[] = R"(<script>
var pres = document.getElementsByTagName('pre'), wide = 0, stuck = 0;
for (var i = 0; i < pres.length; i++) {
  if (pres[i].scrollWidth <= pres[i].clientWidth) continue;
  wide++;
  var o = getComputedStyle(pres[i]).overflowX;
  if (o != 'auto' && o != 'scroll') stuck++;
}
var link = document.querySelector('a[href]');
parent.postMessage(document.documentElement.scrollWidth + ' ' + window.innerWidth + ' ' +
  wide + ' ' + stuck + ' ' + getComputedStyle(document.body).color + ' / ' +
  (link ? getComputedStyle(link).color : ''), '*');
</script>
)";

std::string Framed(const std::string &page) {
    char buf[512];
    snprintf(buf, sizeof buf, kFramed, page.c_str());
    return buf;
}

// At 400 pixels, as on a phone, a family group page shows everything: nothing
// reaches past the screen's right edge, and each preformatted block wider than
// the screen scrolls sideways by itself; the page keeps its colours. Both the
// example's meta.htm and the installed default give that.
TEST(ExampleSite, FamilyPageAtAPhonesWidthCutsNothingOff) {
    std::string chromium = FindChromium();
    KINLOOM_NEED_TOOL(!chromium.empty(), "chromium (Debian package chromium)");
    Folders folders;
    fs::path artifacts = fs::path(folders.bin).parent_path() / "e2e-artifacts";
    fs::create_directories(artifacts);
    struct Case {
        const char *meta; // relative to the source folder
        const char *shot;
    } cases[] = {{"examples/meta.htm", "family-group-400.png"},
                 {"data/meta.htm", "family-group-400-default-meta.png"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meta);
        testsupport::ScratchDir dir;
        std::string work = dir.path() + "/work";
        int status = -1;
        std::string said =
            BuildExampleSite(folders, work, 'Y', &status, folders.source + "/" + c.meta);
        ASSERT_EQ(status, 0) << said;
        Browser browser{chromium, dir.path()};
        browser.windowSize = "500,900";

        std::string fam = work + "/html/fam/";
        std::string html = ReadFile(fam + "fam00010.htm");
        size_t end = html.rfind("</BODY>");
        ASSERT_NE(end, std::string::npos);
        testsupport::WriteFile(fam + "measured.htm",
                               html.substr(0, end) + kMeasure + html.substr(end));
        testsupport::WriteFile(fam + "framed-measured.htm", Framed("measured.htm"));
        std::string out = dir.path() + "/measured.dom", err;
        status = browser.Run("--virtual-time-budget=3000 --dump-dom",
                             FileUrl(fam + "framed-measured.htm"), out, &err);
        ASSERT_EQ(status, 0) << err;
        std::string dom = ReadFile(out);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(dom, m, std::regex("data-measured=\"([^\"]*)\""))) << dom;
        std::istringstream in(m[1].str());
        long pageWidth = 0, screen = 0, wide = 0, stuck = 0;
        in >> pageWidth >> screen >> wide >> stuck;
        std::string colours;
        std::getline(in, colours);
        EXPECT_EQ(screen, 400);
        EXPECT_LE(pageWidth, screen) << "the page reaches past the screen's edge";
        EXPECT_GT(wide, 0) << "the facts are wider than a phone's screen";
        EXPECT_EQ(stuck, 0) << "a preformatted block wider than the screen does not scroll";
        // TEXTC=000000 and LINKC=0000FF of the example's kinloom.cfg.
        EXPECT_EQ(colours, " rgb(0, 0, 0) / rgb(0, 0, 255)");

        // The screenshot: the page itself in the frame, cut to the frame's 400 pixels.
        testsupport::WriteFile(fam + "framed.htm", Framed("fam00010.htm"));
        fs::path whole = fs::path(dir.path()) / "framed.png", png = artifacts / c.shot;
        fs::remove(png);
        status = browser.Run("--screenshot=" + Quote(whole.string()), FileUrl(fam + "framed.htm"),
                             "/dev/null", &err);
        ASSERT_EQ(status, 0) << err;
        status = RunCommand("convert " + Quote(whole.string()) + " -crop 400x900+0+0 +repage " +
                            Quote(png.string()));
        EXPECT_EQ(status, 0) << "imagemagick's convert";
        EXPECT_EQ(PngWidth(ReadFile(png.string())), 400u) << png;
    }
}

} // namespace
