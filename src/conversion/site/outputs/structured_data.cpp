// With SITEURL: a JSON-LD block of schema.org Person on family group pages and
// individual pages, so that search engines read who the page is about: name,
// birth and death with date and place, and the parents, spouses and children as
// links to their pages. Only people shown in full: nothing of a person shown
// privately goes in, as themselves or as anyone's relative. Every text goes
// through ScriptString, so that no name can end the script element.
#include <cstring>
#include <string>

#include "conversion/site/site_internal.h"

namespace {

// A GEDCOM date as an ISO 8601 date when it names one exactly ("12 MAR 1850",
// "MAR 1850", "1850"); "" for anything else (ABT, BET, a range, a phrase).
std::string IsoDate(const char *date) {
    static const char *const aMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    int day = 0, year = 0, month = 0;
    char mon[8] = "", rest[2] = "";
    auto monthOf = [&](const char *m) {
        for (int k = 0; k < 12; ++k)
            if (strcasecmp(m, aMonths[k]) == 0) return k + 1;
        return 0;
    };
    char out[48];
    if (sscanf(date, "%2d %3s %4d%1s", &day, mon, &year, rest) == 3 && (month = monthOf(mon)) &&
        day >= 1 && day <= 31 && year >= 1000) {
        snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
        return out;
    }
    if (sscanf(date, "%3s %4d%1s", mon, &year, rest) == 2 && (month = monthOf(mon)) &&
        year >= 1000) {
        snprintf(out, sizeof out, "%04d-%02d", year, month);
        return out;
    }
    if (strlen(date) == 4 && sscanf(date, "%4d%1s", &year, rest) == 1 && year >= 1000) {
        snprintf(out, sizeof out, "%04d", year);
        return out;
    }
    return "";
}

std::string Quoted(const std::string &s) {
    return ScriptString(s.c_str());
}

// A person the block may name: shown in full, with a name (the view of what
// may be shown decides; a private person is in no block, not even as a link).
// The name as the block gives it, without the blanks of missing name parts.
std::string BlockName(const ShownPerson &p) {
    std::string name = format_name(p.r.name), out;
    for (char c : name)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A name of blanks only ("/ /") is no name: nobody to name.
bool ReadShown(int32_t i, ShownPerson *shown) {
    if (i <= 0) return false;
    *shown = ShowPerson(i);
    return shown->r.indvno == i && !shown->fPrivate && !BlockName(*shown).empty();
}

std::string NameAndAddress(const ShownPerson &p) {
    return "\"name\":" + Quoted(BlockName(p)) +
           ",\"url\":" + Quoted(strSiteAddress(strPagePath(LandingPage(p.r))));
}

// ,"key":[links] of the people shown in full; nothing when there are none.
std::string LinkList(const char *key, const std::vector<int32_t> &people) {
    std::string list;
    ShownPerson p;
    for (int32_t i : people)
        if (ReadShown(i, &p))
            list +=
                (list.empty() ? "" : ",") + ("{\"@type\":\"Person\"," + NameAndAddress(p) + "}");
    return list.empty() ? "" : std::string(",\"") + key + "\":[" + list + "]";
}

std::string Event(const char *dateKey, const char *date, const char *placeKey, const char *place) {
    std::string out;
    std::string iso = IsoDate(date);
    if (!iso.empty()) out += std::string(",\"") + dateKey + "\":" + Quoted(iso);
    if (place[0])
        out += std::string(",\"") + placeKey +
               "\":{\"@type\":\"Place\",\"name\":" + ScriptString(place) + "}";
    return out;
}

std::string PersonObject(const ShownPerson &p) {
    const individual &r = p.r;
    std::string out = "{\"@type\":\"Person\"," + NameAndAddress(p);
    out += Event("birthDate", r.birthdate, "birthPlace", r.birthplace);
    out += Event("deathDate", r.deathdate, "deathPlace", r.deathplace);
    std::vector<int32_t> parents, spouses, children;
    if (r.famc[0] > 0) {
        const ShownFamily fc = ShowFamily(r.famc[0]);
        parents = {fc.r.husb, fc.r.wife};
    }
    for (int32_t k = 0, fam; (fam = ListAt(r.fams, r.indvno, k, indvfams)) > 0; ++k) {
        const ShownFamily f = ShowFamily(fam);
        int32_t partner = f.r.husb == r.indvno ? f.r.wife : f.r.husb;
        if (partner > 0) spouses.push_back(partner);
        for (int32_t c = 0, child; (child = ListAt(f.r.child, fam, c, famchild)) > 0; ++c)
            children.push_back(child);
    }
    out +=
        LinkList("parent", parents) + LinkList("spouse", spouses) + LinkList("children", children);
    return out + "}";
}

std::string Block(const std::vector<int32_t> &people) {
    std::string graph;
    ShownPerson shown;
    for (int32_t i : people)
        if (ReadShown(i, &shown)) graph += (graph.empty() ? "" : ",") + PersonObject(shown);
    if (graph.empty()) return "";
    return "<SCRIPT TYPE=\"application/ld+json\">{\"@context\":\"https://schema.org\","
           "\"@graph\":[" +
           graph + "]}</SCRIPT>\n";
}

} // namespace

std::string strSiteAddress(const std::string &link) {
    std::string base = siteurl;
    if (base.empty() || base.back() != '/') base += '/';
    return base + link;
}

std::string FamilyStructuredData(int32_t f) {
    if (!siteurl[0]) return "";
    const ShownFamily shown = ShowFamily(f);
    std::vector<int32_t> people = {shown.r.husb, shown.r.wife};
    for (int32_t c = 0, child; (child = ListAt(shown.r.child, f, c, famchild)) > 0; ++c)
        people.push_back(child);
    return Block(people);
}

std::string IndividualStructuredData(int32_t i) {
    return siteurl[0] ? Block({i}) : "";
}
