// "gendex.txt": one line per individual in the GENDEX index format, read by the
// genealogy index services that link to the site. The run writes it last, after
// the name sort, so the lines come in name order.
#include "conversion/site/site.h"
#include "conversion/site/shown.h"

// A field as plain text of the file's code page: each "|" and any control a
// blank, so that every line keeps its seven fields; the store's "&#38;" an
// ampersand again. A letter the code page lacks keeps the store's reference,
// the one way this file can hold it.
static std::string GendexField(const char *s) {
    std::string out;
    for (const char *p = s ? s : ""; *p; ++p) {
        uint32_t cp;
        if (StoredReferenceLength(p, &cp) && cp == '&') {
            out += '&';
            p += 4;
            continue;
        }
        unsigned char c = (unsigned char)*p;
        out += c == '|' || c < 0x20 || c == 0x7F ? ' ' : (char)c;
    }
    return out;
}

int16_t BuildGendexFile() {
    FILE *fp = OpenPage(kPageGendex, 0, nullptr);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, ";; %s\n", strVersion);
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        const ShownPerson shown = ShowPerson(i);
        if (!shown.fIndexed) continue; // the living are not indexed
        const individual &r = shown.r;
        std::string link = GendexField(strHref(PageOf(kPageGendex), LandingPage(i)).c_str());
        std::string surname = GendexField(strSurname(r.name));
        fprintf(fp, "%s|%s|%s|%s|%s|%s|%s|\n", link.c_str(), surname.c_str(),
                GendexField(r.name).c_str(), GendexField(r.birthdate).c_str(),
                GendexField(r.birthplace).c_str(), GendexField(r.deathdate).c_str(),
                GendexField(r.deathplace).c_str());
        if (h % 1000 == 0) ReportProgress("GENDEX file", h, lIndividualCount);
    }
    int16_t rc = ClosePage(fp);
    if (rc != RC_OK) return rc;
    return RC_OK;
}
