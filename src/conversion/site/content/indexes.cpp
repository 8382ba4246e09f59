// The content of the index pages (the surnames page, the names pages and a
// modern site's home page): the people in the order the name sort left them,
// each as the view shows them with their landing page, walked as the frame's
// writer asks (IndexContent::forEach), so that no index is held in memory. The
// walk that lists people on the names pages writes the individual page of each
// person who has no family group page, once per run.
#include "conversion/site/frames.h"
#include "conversion/site/shown.h"

int16_t SortIndividualsByName() {
    QsortIndividuals(1, lIndividualCount);
    return RC_OK;
}

static int16_t WalkIndex(int32_t low, int32_t high, IndexWalk how,
                         const std::function<int16_t(const IndexEntry &)> &emit) {
    for (int32_t h = low; h <= high; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        IndexEntry e;
        e.position = h;
        e.person = i;
        e.page = LandingPage(i);
        // Pedigree charts, photo pages and gendex.txt link every individual,
        // named or not, so the individual page is written for the unnamed too.
        int16_t rc = RC_OK;
        if (how.fPages && e.page.kind == kPageIndividual) rc = BuildIndividualPage(i);
        const ShownPerson shown = ShowPerson(i);
        e.name = shown.r.name;
        e.birth = shown.r.birthdate;
        e.death = shown.r.deathdate;
        e.shownName = format_name(shown.r.name);
        e.birthyear = shown.r.birthyear;
        if (HasDescendantChart(i, shown)) e.chart = PageOf(kPageDescendants, i);
        int16_t erc = emit(e);
        if (how.fProgress && h % 1000 == 0) ReportProgress("Surnames page", h, lIndividualCount);
        if (rc != RC_OK) return rc;
        if (erc != RC_OK) return erc;
    }
    return RC_OK;
}

// A family by its partners, a person by their name, as the view shows them.
static std::string NameOfPage(PageRef page) {
    if (page.kind == kPageIndividual) return format_name(ShownNameOf(page.n));
    const family &fam = ShowFamily(page.n).r;
    std::string husband = fam.husb > 0 ? format_name(ShownNameOf(fam.husb)) : "";
    std::string wife = fam.wife > 0 ? format_name(ShownNameOf(fam.wife)) : "";
    if (!husband.empty() && !wife.empty()) return husband + " " + sand + " " + wife;
    return husband.empty() ? wife : husband;
}

// This run's changes when it made any, kept for the runs after it; else those of
// the last run that did. A first run (no record of an earlier site) lists none:
// everything is new then.
static int16_t ChangesForHome(HomeChanges *out) {
    int16_t rc = WaitForSiteWrites(); // the names walk's individual pages are in place
    PageChanges changes = PeopleChangedSoFar();
    if (!fRegularFileThere(strSiteRecordFile))
        changes = PageChanges();
    else if (!changes.fAny())
        changes = LoadPageChanges();
    if (!SavePageChanges(changes)) LogFormat("Unable to write html-record.people.");
    out->added = changes.added;
    out->updated = changes.updated;
    for (int pass = 0; pass < 2; ++pass)
        for (const PageRef &page : pass == 0 ? changes.firstAdded : changes.firstUpdated) {
            // A page of an earlier run that this one did not write again is gone.
            if (!fPageWrittenThisRun(page)) continue;
            (pass == 0 ? out->firstAdded : out->firstUpdated).push_back({page, NameOfPage(page)});
        }
    return rc;
}

int16_t BuildSurnamesPage() {
    IndexContent c;
    c.individuals = lIndividualCount;
    c.families = lFamilyCount;
    c.forEach = WalkIndex;
    c.changes = ChangesForHome;
    return Frame().indexes(c);
}
