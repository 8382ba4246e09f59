// The search index under html/search/, which the search page's script loads as a
// visitor types: shards that register their people (script files, so that the
// page works opened from a folder, where browsers refuse fetch), and index.js,
// which lists them with the first key each holds, its count and the Soundex
// codes in it. A person's key is their folded surname, "_", their folded given
// names (letters and digits only); a shard holds a range of keys, cut so that no
// shard passes kShardLimit and the people of a surname start lie in one or two.
// Written after the name sort from the sorted individuals: a few passes count
// the bytes per key prefix (a table of prefixes, none per person), one writes.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/site/site_internal.h"

namespace {

constexpr uint64_t kShardLimit = 200 * 1024; // no shard is larger
// What the cut aims at: the group headers of a shard are estimated while counting.
constexpr uint64_t kShardTarget = 180 * 1024;
constexpr size_t kKeyMax = 64; // letters of a key taken into account
constexpr size_t kDepthStep = 3; // key letters counted per pass
constexpr size_t kOpenShards = 8; // shard files open at once (64 KB of buffer each)
const char kKeyLetters[] = "0123456789_abcdefghijklmnopqrstuvwxyz"; // in byte order

// One person as the index holds them.
struct SearchEntry {
    std::string surname; // folded
    std::string sound; // Soundex code of the surname's key, "" for none
    std::string key;
    std::string row; // the person's row of the shard, without its line end
    std::string href;
    std::vector<std::string> words; // the folded words of the name, each once
    std::string wordRow; // the person's row of a words shard
    bool fFirstWord = true; // the first of the person's entries ForEachWord gives
};

std::string Trimmed(const std::string &s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The name as a list shows it: "SURNAME, Given"; given names alone for someone
// without a surname (", Albert" read as a name with a piece missing).
std::string ListedName(const char *name, const NameParts &parts) {
    if (!Trimmed(parts.surname).empty()) return namesname(name);
    std::string given = Trimmed(parts.given);
    return given.empty() ? std::string(namesname(name)) : given;
}

// False for a person the index leaves out: no record, or no name to find.
bool ReadEntry(int32_t i, SearchEntry *e) {
    if (i == 0) return false;
    const ShownPerson shown = ShowPerson(i);
    const char *name = shown.r.name;
    if (!name[0]) return false;
    NameParts parts;
    SplitName(name, &parts);
    // A person shown privately is found by the surname only: the private name
    // ("Living") is no given name, and the view keeps no year.
    bool fPrivate = shown.fPrivate;
    e->surname = Trimmed(SearchFold(parts.surname));
    std::string given = fPrivate ? std::string() : Trimmed(SearchFold(parts.given));
    std::string surnameKey = SearchKey(e->surname);
    e->sound.clear();
    if (!surnameKey.empty()) {
        const char *code = Soundex(surnameKey.c_str()); // "(S530)"
        e->sound.assign(code + 1, strlen(code) - 2);
        for (char &c : e->sound) c = (char)toupper((unsigned char)c);
    }
    e->key = (surnameKey + "_" + SearchKey(given)).substr(0, kKeyMax);
    int birth = shown.r.birthyear;
    int death = DateYear(shown.r.deathdate);
    char years[32];
    snprintf(years, sizeof years, ",%d,%d,", birth > 0 ? birth : 0, death > 0 ? death : 0);
    e->href = strHref(PageOf(kPageSearch), LandingPage(i));
    e->row = "[" + ScriptString(ListedName(name, parts).c_str()) + "," +
             ScriptString(given.c_str()) + years + ScriptString(e->href.c_str()) + "]";
    // The words of the name, each a key of the words index: a given name or a word
    // of a surname of several ("van buren") finds the person by itself.
    e->words.clear();
    std::string all = e->surname + " " + given, word;
    for (size_t k = 0; k <= all.size(); ++k) {
        char c = k < all.size() ? all[k] : ' ';
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += c;
        } else if (!word.empty()) {
            word = word.substr(0, kKeyMax);
            if (std::find(e->words.begin(), e->words.end(), word) == e->words.end())
                e->words.push_back(word);
            word.clear();
        }
    }
    std::string joined;
    for (const std::string &w : e->words) joined += (joined.empty() ? "" : " ") + w;
    const char *place = fPrivate ? "" : shown.r.birthplace;
    e->wordRow = "[" + ScriptString(ListedName(name, parts).c_str()) + "," +
                 ScriptString(joined.c_str()) + years + ScriptString(place) + "," +
                 ScriptString(e->sound.c_str()) + (fPrivate ? ",1," : ",0,") + std::to_string(i) +
                 "," + ScriptString(e->href.c_str()) + "]";
    return true;
}

std::string GroupHead(const SearchEntry &e) {
    return "[" + ScriptString(e.surname.c_str()) + "," + ScriptString(e.sound.c_str()) + ",[\n";
}
const char strGroupEnd[] = "]],\n";

// Calls fn(entry, bytes) for every indexed person in name order; `bytes` is what
// the person adds to a shard: the row, and a group head where the surname changes.
template <typename Fn> void ForEachEntry(Fn fn) {
    SearchEntry e;
    std::string previous;
    bool fFirst = true;
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        if (!ReadEntry(readindvrec(h), &e)) continue;
        uint64_t bytes = e.row.size() + 2;
        if (fFirst || e.surname != previous) bytes += GroupHead(e).size() + sizeof strGroupEnd - 1;
        previous = e.surname;
        fFirst = false;
        fn(e, bytes);
    }
}

// Calls fn(entry, bytes) for every word of every indexed person's name, the
// entry's key the word; `bytes` is the person's row of a words shard.
template <typename Fn> void ForEachWord(Fn fn) {
    SearchEntry e;
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        if (!ReadEntry(readindvrec(h), &e)) continue;
        uint64_t bytes = e.wordRow.size() + 2;
        std::string surnameKey = e.key;
        for (size_t k = 0; k < e.words.size(); ++k) {
            e.key = e.words[k];
            e.fFirstWord = k == 0;
            fn(e, bytes);
        }
        e.key = surnameKey;
        e.fFirstWord = true;
    }
}

// ---------------------------------------------------------------- the cut
struct PrefixCount {
    uint64_t bytes = 0; // of every key starting with the prefix
    uint64_t terminal = 0; // of the keys that are the prefix itself
};
using PrefixTable = std::map<std::string, PrefixCount>;

// Counts prefixes of every length up to kKeyMax, a few letters per pass, and
// past the first pass only below the prefixes that are still too large.
template <typename Each> PrefixTable CountPrefixes(Each each) {
    PrefixTable table;
    std::set<std::string> hot = {""};
    for (size_t lo = 0; !hot.empty() && lo < kKeyMax; lo += kDepthStep) {
        size_t hi = lo + kDepthStep;
        each([&](const SearchEntry &e, uint64_t bytes) {
            if (e.key.size() < lo || !hot.count(e.key.substr(0, lo))) return;
            if (lo == 0) table[""].bytes += bytes;
            for (size_t l = lo + 1; l <= std::min(hi, e.key.size()); ++l)
                table[e.key.substr(0, l)].bytes += bytes;
            if (e.key.size() <= hi && (e.key.size() > lo || lo == 0))
                table[e.key].terminal += bytes;
        });
        std::set<std::string> next;
        for (const auto &[prefix, count] : table)
            if (prefix.size() == hi && count.bytes > kShardTarget && count.bytes > count.terminal)
                next.insert(prefix);
        hot.swap(next);
    }
    return table;
}

struct Unit {
    std::string first;
    uint64_t bytes;
};

// The prefix's keys as pieces in key order: whole when small enough (or when it
// cannot be cut finer), else its own key and then each longer prefix's pieces.
void CutPrefix(const PrefixTable &table, const std::string &prefix, std::vector<Unit> &units) {
    auto it = table.find(prefix);
    if (it == table.end()) return;
    const PrefixCount &c = it->second;
    bool fFiner = false;
    for (const char *p = kKeyLetters; *p && !fFiner; ++p) fFiner = table.count(prefix + *p) > 0;
    if (c.bytes <= kShardTarget || !fFiner) {
        units.push_back({prefix, c.bytes});
        return;
    }
    if (c.terminal) units.push_back({prefix, c.terminal});
    for (const char *p = kKeyLetters; *p; ++p) CutPrefix(table, prefix + *p, units);
}

// The first key of each shard, in order; the first is "" so that every key has one.
template <typename Each> std::vector<std::string> ShardFirstKeys(Each each) {
    PrefixTable table = CountPrefixes(each);
    std::vector<Unit> units;
    CutPrefix(table, "", units);
    std::vector<std::string> firsts;
    uint64_t filled = 0;
    for (const Unit &u : units) {
        if (firsts.empty() || filled + u.bytes > kShardTarget) {
            firsts.push_back(u.first);
            filled = 0;
        }
        filled += u.bytes;
    }
    if (firsts.empty()) firsts.push_back("");
    firsts[0].clear();
    return firsts;
}

// ---------------------------------------------------------------- the shard files
struct ShardFile {
    std::string name; // "s12.js"
    std::string path;
    FILE *fp = nullptr;
    bool fCreated = false;
    bool fGroupOpen = false;
    std::string group; // folded surname of the open group
    std::string groupSound;
    uint64_t bytes = 0;
    long people = 0;
    std::set<std::string> sounds;
    uint64_t lastUse = 0;
};

const char strSearchDir[] = "search";

std::string SearchPath(const std::string &name) {
    std::string path = "html";
    path += kPathSeparator;
    path += strSearchDir;
    path += kPathSeparator;
    return path + name;
}

int16_t CannotCreate(const std::string &path) {
    int err = errno;
    Log("Unable to create new SEARCH file.");
    LogError("Unable to write %s: %s.", path.c_str(), strFileError(err));
    return RC_OUTPUT_NOT_CREATED;
}

// The shards of each kind ("s", "w") whose staging files may be on disk, so
// that a signal removes them (DeleteSearchStagingNow) as it removes a page.
std::atomic<long> aStagedShards[2];

// Appends the decimal digits of n (n >= 0) at p; safe in a signal handler.
char *PutDigits(char *p, long n) {
    char digits[24];
    int len = 0;
    do {
        digits[len++] = (char)('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (len > 0) *p++ = digits[--len];
    return p;
}

class ShardWriter {
  public:
    // fWords: the shards of the words index ("w1.js", rows without surname groups).
    ShardWriter(size_t n, bool fWords) : shards_(n), fWords_(fWords) {
        for (size_t k = 0; k < n; ++k) {
            shards_[k].name = (fWords ? "w" : "s") + std::to_string(k + 1) + ".js";
            shards_[k].path = SearchPath(shards_[k].name);
        }
        aStagedShards[fWords] = (long)n;
    }
    ~ShardWriter() { aStagedShards[fWords_] = 0; }
    ShardWriter(const ShardWriter &) = delete;
    ShardWriter &operator=(const ShardWriter &) = delete;
    std::vector<ShardFile> &shards() { return shards_; }

    int16_t Add(size_t k, const SearchEntry &e) {
        ShardFile &s = shards_[k];
        int16_t rc = Open(s);
        if (rc != RC_OK) return rc;
        std::string text;
        if (fWords_) {
            text = e.wordRow + ",\n";
            fputs(text.c_str(), s.fp);
            s.bytes += text.size();
            ++s.people;
            return RC_OK;
        }
        if (!s.fGroupOpen || s.group != e.surname || s.groupSound != e.sound) {
            if (s.fGroupOpen) text += strGroupEnd;
            text += GroupHead(e);
            s.fGroupOpen = true;
            s.group = e.surname;
            s.groupSound = e.sound;
        }
        text += e.row + ",\n";
        fputs(text.c_str(), s.fp);
        s.bytes += text.size();
        ++s.people;
        if (!e.sound.empty()) s.sounds.insert(e.sound);
        return RC_OK;
    }

    // Ends every shard (an empty one too, so that each file the index names exists).
    int16_t Finish() {
        for (ShardFile &s : shards_) {
            int16_t rc = Open(s);
            if (rc != RC_OK) return rc;
            std::string text = s.fGroupOpen ? "]]\n]);\n" : "]);\n";
            fputs(text.c_str(), s.fp);
            s.bytes += text.size();
            rc = Close(s);
            if (rc == RC_OK) rc = Commit(s);
            if (rc != RC_OK) return rc;
        }
        return RC_OK;
    }

    void Abandon() {
        for (ShardFile &s : shards_) {
            if (s.fp) Close(s);
            RemoveSiteFile(Staging(s).c_str());
        }
    }

  private:
    int16_t Open(ShardFile &s) {
        s.lastUse = ++clock_;
        if (s.fp) return RC_OK;
        if (open_ >= kOpenShards) {
            auto oldest = std::min_element(
                shards_.begin(), shards_.end(), [](const ShardFile &a, const ShardFile &b) {
                    return (a.fp ? a.lastUse : UINT64_MAX) < (b.fp ? b.lastUse : UINT64_MAX);
                });
            int16_t rc = Close(*oldest);
            if (rc != RC_OK) return rc;
        }
        // A shard grows over many opens in a file of its own beside the site's, and
        // reaches the site whole, as a page does, when it is finished.
        std::string staging = Staging(s);
        s.fp = s.fCreated ? OpenAppendFile(staging.c_str()) : OpenOutputFile(staging.c_str());
        if (!s.fp) return CannotCreate(s.path);
        ++open_;
        if (!s.fCreated) {
            s.fCreated = true;
            std::string head = std::string("kinloomSearch.") + (fWords_ ? "words(" : "shard(") +
                               ScriptString(s.name.c_str()) + ",[\n";
            fputs(head.c_str(), s.fp);
            s.bytes += head.size();
        }
        return RC_OK;
    }
    int16_t Close(ShardFile &s) {
        FILE *fp = s.fp;
        s.fp = nullptr;
        --open_;
        bool failed = ferror(fp) != 0;
        if (fclose(fp) != 0) failed = true;
        if (!failed) return RC_OK;
        LogError("Unable to write %s.", s.path.c_str());
        return RC_OUTPUT_NOT_CREATED;
    }
    // ".s12.js.part.kltmp": a name the site's walk deletes should a killed run
    // leave it, and DeleteSearchStagingNow at a signal.
    static std::string Staging(const ShardFile &s) {
        return SearchPath("." + s.name + ".part.kltmp");
    }
    static int16_t Commit(const ShardFile &s) {
        std::string staging = Staging(s), text;
        bool fTooLarge = false;
        int err = ReadExistingFile(staging.c_str(), &text, (size_t)1 << 30, &fTooLarge);
        RemoveSiteFile(staging.c_str());
        if (err != 0 || fTooLarge) {
            LogError("Unable to write %s: %s.", s.path.c_str(), strFileError(err ? err : EFBIG));
            return RC_OUTPUT_NOT_CREATED;
        }
        return CommitSiteFile(s.path.c_str(), text, 0, 0, nullptr);
    }

    std::vector<ShardFile> shards_;
    bool fWords_;
    size_t open_ = 0;
    uint64_t clock_ = 0;
};

// index.js (the surname shards, with their Soundex codes) or words.js.
int16_t WriteIndexList(const std::vector<std::string> &firsts, std::vector<ShardFile> &shards,
                       bool fWords) {
    std::string path = SearchPath(fWords ? "words.js" : "index.js");
    FILE *fp = CreatePageFile(path.c_str());
    if (!fp) return CannotCreate(path);
    fputs(fWords ? "kinloomSearch.wordIndex([\n" : "kinloomSearch.index([\n", fp);
    for (size_t k = 0; k < shards.size(); ++k) {
        std::string sounds;
        for (const std::string &code : shards[k].sounds)
            sounds += (sounds.empty() ? "" : " ") + code;
        fprintf(fp, "[%s,%s,%ld,%s],\n", ScriptString(firsts[k].c_str()).c_str(),
                ScriptString(shards[k].name.c_str()).c_str(), shards[k].people,
                ScriptString(sounds.c_str()).c_str());
    }
    fputs("]);\n", fp);
    return CloseOutputFile(fp, path.c_str());
}

// Ends the shards a pass wrote (or, after a failure, removes them), logs their
// sizes and writes their list: index.js, or words.js for the words index.
int16_t FinishShards(int16_t rc, ShardWriter &writer, const std::vector<std::string> &firsts,
                     long entries, bool fWords) {
    if (rc == RC_OK) rc = writer.Finish();
    if (rc != RC_OK) {
        writer.Abandon();
        return rc;
    }
    uint64_t largest = 0;
    for (const ShardFile &s : writer.shards()) largest = std::max(largest, s.bytes);
    LogFormat(fWords ? "Search words: %ld entries in %zu shards, the largest %llu bytes"
                     : "Search index: %ld people in %zu shards, the largest %llu bytes",
              entries, firsts.size(), (unsigned long long)largest);
    if (largest > kShardLimit)
        Log(fWords ? "A search shard is larger than 200 KB: one name word is that common."
                   : "A search shard is larger than 200 KB: one name is that common.");
    return WriteIndexList(firsts, writer.shards(), fWords);
}

// The surname shards: cut, each person written into the shard of their key (in
// name order, so one shard after the other), and index.js.
int16_t WritePeopleShards(long *people) {
    auto each = [](auto fn) { ForEachEntry(fn); };
    std::vector<std::string> firsts = ShardFirstKeys(each);
    ShardWriter writer(firsts.size(), false);
    int16_t rc = RC_OK;
    long n = 0;
    each([&](const SearchEntry &e, uint64_t) {
        if (rc != RC_OK) return;
        size_t k = (size_t)(std::upper_bound(firsts.begin(), firsts.end(), e.key) - firsts.begin());
        rc = writer.Add(k - 1, e);
        if (++n % 1000 == 0) ReportProgress("Search index", n, lIndividualCount);
    });
    *people = n;
    return FinishShards(rc, writer, firsts, n, false);
}

// The words entries are many more than the people, and in the people's order
// they would fall into every shard in turn: they are made once into the work
// file words.txt ("key TAB 1 or 0 for the person's first TAB row"), which the
// passes of the cut read; then each row once per shard into words.srt ("shard
// TAB row"), sorted back into words.txt on disk, and the shards written from it
// one after the other.
const char strWords[] = "words.txt", strWordsSorted[] = "words.srt";
constexpr size_t kWordSortMemory = 512 * 1024;

// Calls fn(line) for each line of the work file `path`, without its line end,
// while fn answers true; false when the file cannot be read.
template <typename Fn> bool ForEachLineOf(const char *path, Fn fn) {
    FILE *in = OpenInputFile(path);
    if (!in) return false;
    std::string line;
    bool fGoOn = true;
    for (int c; fGoOn && (c = getc(in)) != EOF;) {
        if (c != '\n') {
            line += (char)c;
            continue;
        }
        fGoOn = fn(line);
        line.clear();
    }
    bool ok = !ferror(in);
    fclose(in);
    return ok;
}

// Calls fn(entry, bytes) for each line of words.txt as ForEachWord made it.
template <typename Fn> bool ForEachWordLine(Fn fn) {
    SearchEntry e;
    return ForEachLineOf(strWords, [&](const std::string &line) {
        size_t tab = line.find('\t');
        if (tab != std::string::npos && tab + 2 < line.size()) {
            e.key = line.substr(0, tab);
            e.fFirstWord = line[tab + 1] == '1';
            e.wordRow = line.substr(tab + 3);
            fn(e, e.wordRow.size() + 2);
        }
        return true;
    });
}

int16_t WriteWordShards(long *words) {
    FILE *out = OpenOutputFile(strWords);
    if (!out) return CannotCreate(strWords);
    ForEachWord([&](const SearchEntry &e, uint64_t) {
        fprintf(out, "%s\t%c\t%s\n", e.key.c_str(), e.fFirstWord ? '1' : '0', e.wordRow.c_str());
    });
    bool ok = ferror(out) == 0;
    if (fclose(out) != 0) ok = false;
    std::vector<std::string> firsts;
    if (ok) firsts = ShardFirstKeys([&ok](auto fn) { ok = ForEachWordLine(fn) && ok; });
    // A person once in each shard that holds one of their words.
    FILE *byShard = ok ? OpenOutputFile(strWordsSorted) : nullptr;
    if (byShard) {
        std::vector<size_t> taken;
        ok = ForEachWordLine([&](const SearchEntry &e, uint64_t) {
                 size_t k = (size_t)(std::upper_bound(firsts.begin(), firsts.end(), e.key) -
                                     firsts.begin()) -
                            1;
                 if (e.fFirstWord) taken.clear();
                 if (std::find(taken.begin(), taken.end(), k) != taken.end()) return;
                 taken.push_back(k);
                 fprintf(byShard, "%08zu\t%s\n", k, e.wordRow.c_str());
             }) &&
             ok;
        if (ferror(byShard)) ok = false;
        if (fclose(byShard) != 0) ok = false;
    }
    ok = ok && byShard && SortLinesOnDisk(strWordsSorted, strWords, kWordSortMemory);
    if (!ok) {
        LogError("Unable to write work file %s.", strWords);
        return RC_WORK_FILE_FAILED;
    }
    ShardWriter writer(firsts.size(), true);
    int16_t rc = RC_OK;
    long n = 0;
    SearchEntry e;
    bool fRead = ForEachLineOf(strWords, [&](const std::string &line) {
        size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            size_t k = (size_t)strtoul(line.c_str(), nullptr, 10);
            e.wordRow = line.substr(tab + 1);
            if (k < firsts.size()) rc = writer.Add(k, e);
            if (++n % 1000 == 0) ReportProgress("Search words", n, lIndividualCount);
        }
        return rc == RC_OK;
    });
    if (!fRead && rc == RC_OK) rc = CannotCreate(strWords);
    *words = n;
    return FinishShards(rc, writer, firsts, n, true);
}

} // namespace

int16_t WriteSearchIndex() {
    std::string dir = std::string("html") + kPathSeparator + strSearchDir;
    MakeSiteFolder(dir.c_str()); // an existing folder is no error; a failed one fails the files
    long people = 0, words = 0;
    int16_t rc = WritePeopleShards(&people);
    if (rc == RC_OK) rc = WriteWordShards(&words);
    return rc;
}

void DeleteSearchStagingNow() {
    static char path[64];
    for (int kind = 0; kind < 2; ++kind) {
        long n = aStagedShards[kind];
        for (long k = 1; k <= n; ++k) {
            char *p = path;
            for (const char *q = "html/search/."; *q;) *p++ = *q++;
            *p++ = kind ? 'w' : 's';
            p = PutDigits(p, k);
            for (const char *q = ".js.part.kltmp"; *q;) *p++ = *q++;
            *p = '\0';
            unlink(path);
        }
    }
}
