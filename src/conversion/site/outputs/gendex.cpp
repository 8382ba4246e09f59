// "gendex.txt": one line per individual in the GENDEX index format, read by the
// genealogy index services that link to the site. The run writes it last, after
// the name sort, so the lines come in name order.
#include "conversion/site/site.h"

// A field as stored, with each "|" written as a blank so that every line keeps
// its seven fields; nothing else in the file is changed.
static std::string GendexField(const char *s) {
    std::string out = s ? s : "";
    for (char &c : out)
        if (c == '|') c = ' ';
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
