// The source pages (SOURCEPAGES=Y): a page for each source record the site
// shows, with the people and families that cite it, the sources index, and a
// page for each repository with the sources it holds.
// Who cites what is found in one walk over the citation lines, written as
// "source TAB 1 TAB kind TAB owner TAB line" beside one "source TAB 0" line per
// source and sorted on disk, so that each source's page is made from the lines
// that follow its own; the index is sorted on disk by name the same way. Only
// the page being written is held in memory.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "conversion/site/frames.h"
#include "conversion/site/shown.h"

namespace {

const char strLines[] = "srclines.txt", strSorted[] = "srclines.srt";
constexpr size_t kSortMemory = 512 * 1024;

// A text as one field of a line: no tab or line end inside.
std::string Field(std::string s) {
    for (char &c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

std::string RepositoryName(const repository &r) {
    return r.name[0] ? r.name : srepository;
}

bool fSourceHasPage(int32_t recno, sourcetype *s) {
    return readsourcedat(recno, s) && s->fromtext != 'Y' && s->sourceno > 0 &&
           fSourceShown(s->sourceno) && SourcePageOf(s->sourceno).fPage();
}

void CitationLines(FILE *out, char kind, int32_t owner, const citation *(*read)(int32_t, int32_t)) {
    for (int32_t k = 1;; ++k) {
        const citation *c = read(owner, k);
        if (!c) break;
        if (c->sourceno > 0)
            fprintf(out, "%010d\t1\t%c\t%010d\t%010d\n", (int)c->sourceno, kind, (int)owner,
                    (int)k);
    }
}

// Every source shown and every citation of it by someone the site shows.
bool WriteSourceLines() {
    FILE *out = OpenOutputFile(strLines);
    if (!out) return false;
    sourcetype s;
    for (int32_t r = 1; r <= lSourceCount; ++r)
        if (fSourceHasPage(r, &s)) fprintf(out, "%010d\t0\n", (int)s.sourceno);
    for (int32_t r = 1; r <= lIndividualCount; ++r) {
        int32_t i = readindvrec(r);
        if (i > 0 && !ShowPerson(i).fPrivate) CitationLines(out, 'I', i, indvcitation);
    }
    for (int32_t r = 1; r <= lFamilyCount; ++r) {
        int32_t f = readfamrec(r);
        if (f <= 0) continue;
        const ShownFamily shown = ShowFamily(f);
        if (!shown.fPrivate && shown.r.fresn != 'Y') CitationLines(out, 'F', f, famcitation);
    }
    bool ok = !ferror(out);
    return fclose(out) == 0 && ok;
}

// Calls fn(line) for each line of a file of lines.
template <typename Fn> bool ForEachLine(const char *path, Fn fn) {
    FILE *in = OpenInputFile(path);
    if (!in) return false;
    std::string line;
    int16_t rc = RC_OK;
    for (int c; rc == RC_OK && (c = getc(in)) != EOF;) {
        if (c != '\n') {
            line += (char)c;
            continue;
        }
        rc = fn(line);
        line.clear();
    }
    bool ok = !ferror(in);
    fclose(in);
    return ok && rc == RC_OK;
}

SourceContent SourceOf(int32_t sourceno) {
    SourceContent c;
    c.sourceno = sourceno;
    c.title = strSourceTitle(sourceno);
    // An untitled source named by its author does not name it twice.
    if (sourcename(sourceno)[0]) c.author = sourceauthor(sourceno);
    c.publ = sourcepubl(sourceno);
    sourcetype s;
    readsource(sourceno, &s);
    c.text = s.text;
    if (s.note[0]) c.notes.push_back(s.note);
    // A note record as one text: its lines joined as its CONC and CONT say.
    std::string record;
    struct notes line;
    for (int32_t k = 1; s.noterecord && notes == 'Y' && fNoteShown(kRecordNotes, s.noterecord) &&
                        readnoteline(kRecordNotes, s.noterecord, k, &line);
         ++k) {
        if (line.type == kNoteLineRestricted || line.type == kNoteLinePointer) continue;
        if (line.type != kNoteLineConc && !record.empty()) record += " ";
        record += line.note;
    }
    if (!record.empty()) c.notes.push_back(record);
    for (int16_t k = 0; photos == 'Y' && k < kSlots; ++k)
        if (fPhotoShown(s.photo[k])) c.photos.push_back({(int16_t)(k + 1), s.photo[k]});
    for (int32_t repo : s.repo) {
        repository r;
        readrepository(repo, &r);
        if (repo != 0 && r.repono == repo)
            c.repositories.push_back({PageOf(kPageRepository, repo), RepositoryName(r)});
    }
    return c;
}

// A repository's page, with the sources it holds that have pages of their own.
int16_t WriteRepositoryPages() {
    repository r;
    for (int32_t n = 1; readrepositorydat(n, &r); ++n) {
        if (r.repono <= 0) continue;
        RepositoryContent c;
        c.repono = r.repono;
        c.name = RepositoryName(r);
        c.addr = r.addr;
        c.phone = r.phone;
        c.email = r.email;
        c.www = r.www;
        c.fWeb = strncmp(r.www, "http://", 7) == 0 || strncmp(r.www, "https://", 8) == 0;
        sourcetype s;
        for (int32_t k = 1; k <= lSourceCount; ++k) {
            if (!fSourceHasPage(k, &s)) continue;
            for (int32_t repo : s.repo)
                if (repo == r.repono) {
                    c.sources.push_back(
                        {PageOf(kPageSource, s.sourceno), strSourceTitle(s.sourceno)});
                    break;
                }
        }
        if (int16_t rc = Frame().repository(c); rc != RC_OK) return rc;
    }
    return RC_OK;
}

void AddCitedBy(SourceContent &c, char kind, int32_t owner, int32_t line) {
    const citation *cite = kind == 'I' ? indvcitation(owner, line) : famcitation(owner, line);
    if (!cite) return;
    SourceContent::CitedBy by;
    by.citedPage = cite->page;
    by.text = cite->text;
    if (kind == 'I') {
        const ShownPerson shown = ShowPerson(owner);
        by.page = LandingPage(shown.r);
        by.name = format_name(shown.r.name);
    } else {
        by.page = PageOf(kPageFamily, owner);
        by.name = strFamilyPageTitle(famhusb(owner), famwife(owner));
    }
    c.citedBy.push_back(by);
}

int16_t WriteSourcePages() {
    if (!WriteSourceLines() || !SortLinesOnDisk(strLines, strSorted, kSortMemory)) {
        LogError("Unable to sort the sources' citations.");
        return RC_OUTPUT_NOT_CREATED;
    }
    SourceContent page;
    int16_t rc = RC_OK;
    auto flush = [&]() -> int16_t {
        if (page.sourceno == 0) return RC_OK;
        int16_t r = Frame().source(page);
        page = SourceContent();
        return r;
    };
    bool ok = ForEachLine(strSorted, [&](const std::string &line) -> int16_t {
        int32_t sourceno = 0, owner = 0, at = 0, flag = 0;
        char kind = 0;
        if (sscanf(line.c_str(), "%d\t%d", &sourceno, &flag) != 2) return RC_OK;
        if (flag == 0) {
            if (int16_t r = flush(); r != RC_OK) return rc = r;
            page = SourceOf(sourceno);
            return RC_OK;
        }
        // A citation of a source without a page of its own names none.
        if (sourceno != page.sourceno) return RC_OK;
        if (sscanf(line.c_str(), "%d\t%d\t%c\t%d\t%d", &sourceno, &flag, &kind, &owner, &at) == 5)
            AddCitedBy(page, kind, owner, at);
        return RC_OK;
    });
    if (rc != RC_OK) return rc;
    if (int16_t r = flush(); r != RC_OK) return r;
    if (!ok) {
        LogError("Unable to read the sources' citations.");
        return RC_OUTPUT_NOT_CREATED;
    }
    return RC_OK;
}

// The repositories no source with a page holds: the index leads to them.
std::vector<SourceEntry> UnheldRepositories() {
    std::set<int32_t> held;
    sourcetype s;
    for (int32_t k = 1; k <= lSourceCount; ++k)
        if (fSourceHasPage(k, &s))
            for (int32_t repo : s.repo) held.insert(repo);
    std::vector<SourceEntry> out;
    repository r;
    for (int32_t n = 1; readrepositorydat(n, &r); ++n)
        if (r.repono > 0 && !held.count(r.repono))
            out.push_back({PageOf(kPageRepository, r.repono), RepositoryName(r)});
    return out;
}

// The index: "NAME TAB source" for each source shown, sorted by the name as
// its letters read whatever their case, then by number.
int16_t WriteSourcesIndex() {
    FILE *out = OpenOutputFile(strLines);
    bool ok = out != nullptr;
    sourcetype s;
    for (int32_t r = 1; ok && r <= lSourceCount; ++r) {
        if (!fSourceHasPage(r, &s)) continue;
        std::string key = Field(strSourceTitle(s.sourceno));
        for (char &ch : key) ch = (char)toupper((unsigned char)ch);
        fprintf(out, "%s\t%010d\n", key.c_str(), (int)s.sourceno);
    }
    if (out) ok = !ferror(out) && fclose(out) == 0 && ok;
    if (!ok || !SortLinesOnDisk(strLines, strSorted, kSortMemory)) {
        LogError("Unable to sort the sources by name.");
        return RC_OUTPUT_NOT_CREATED;
    }
    SourcesIndexContent c;
    c.repositories = UnheldRepositories();
    c.forEach = [](const std::function<int16_t(const SourceEntry &)> &each) -> int16_t {
        int16_t rc = RC_OK;
        bool read = ForEachLine(strSorted, [&](const std::string &line) -> int16_t {
            size_t tab = line.rfind('\t');
            if (tab == std::string::npos) return RC_OK;
            int32_t sourceno = (int32_t)strtol(line.c_str() + tab + 1, nullptr, 10);
            SourceEntry e;
            e.page = PageOf(kPageSource, sourceno);
            e.title = strSourceTitle(sourceno);
            return rc = each(e);
        });
        if (rc != RC_OK) return rc;
        return read ? (int16_t)RC_OK : (int16_t)RC_OUTPUT_NOT_CREATED;
    };
    return Frame().sources(c);
}

} // namespace

int16_t BuildSourcePages() {
    int16_t rc = WriteSourcePages();
    if (rc == RC_OK) rc = WriteSourcesIndex();
    if (rc == RC_OK) rc = WriteRepositoryPages();
    return rc;
}
