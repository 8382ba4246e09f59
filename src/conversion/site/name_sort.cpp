// The name sort: the individual records are put in the order of their sort key
// "SURNAME, GIVEN" on disk, in place, before the surnames and names pages are
// written; gendex.txt follows the same order. Each record's key is built once
// into the key file beside the records and exchanged along with them, so a
// comparison reads a key slot, not a record. The exchanges are those of the
// quicksort below, step for step, so the order of equal keys never changes.
#include <cctype>
#include <cstring>
#include <string>

#include "conversion/site/frames.h"
#include "conversion/site/site_internal.h"

// Modern sites group surnames without regard to case or blanks around them
// (KENNEDY and Kennedy are one), so their key is folded so too.
static void FoldInto(char *key, size_t cap, const char *text) {
    std::string folded;
    for (const char *p = NormalizeSpecialAnsiChars(text); *p; ++p)
        folded += (char)toupper((unsigned char)*p);
    size_t b = folded.find_first_not_of(' ');
    size_t e = folded.find_last_not_of(' ');
    TextAppend(key, cap, b == std::string::npos ? "" : folded.substr(b, e - b + 1).c_str());
}

// The value of a Roman numeral of capitals ("IV" 4), 0 when `s` is none; a
// numeral is read only in its usual form, so "IIII" or "VX" are words.
static int RomanValue(const std::string &s) {
    static const char *const aOnes[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    static const char *const aTens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    for (int n = 1; n < 100; ++n)
        if (s == std::string(aTens[n / 10]) + aOnes[n % 10]) return n;
    return 0;
}

// A suffix as it sorts: a Roman numeral by its value, before any word, so that
// I < II < ... < X; any other suffix ("Jr.") by its letters.
static std::string SuffixKey(const NameParts &parts) {
    if (!parts.fSuffix) return "";
    char folded[300] = "";
    FoldInto(folded, sizeof folded, ltrim(parts.suffix));
    std::string word = folded;
    while (!word.empty() && (word.back() == '.' || word.back() == ' ')) word.pop_back();
    if (word.empty()) return "";
    int n = RomanValue(word);
    // After a byte below the blank: the suffix orders only the same given names,
    // so "Louis, Jr." stays before "Louis Antoine".
    if (n == 0) return "\x01" + word;
    char numeral[8];
    TextFormat(numeral, sizeof numeral, "\x01#%02d", n);
    return numeral;
}

// "SURNAME, GIVEN" and, for a name with a suffix, the suffix: it only orders
// people of the same surname and given names.
const char *sortname(const char *s) {
    static char strKey[300];
    if (!s || !*s) return TextCopy(strKey, " ");
    NameParts parts;
    SplitName(s, &parts);
    if (Frame().fModern) {
        strKey[0] = '\0';
        FoldInto(strKey, sizeof strKey, parts.surname);
        TextAppend(strKey, ", ");
        FoldInto(strKey, sizeof strKey, rtrim(parts.given));
    } else {
        TextCopy(strKey, NormalizeSpecialAnsiChars(strSurname(s)));
        TextAppend(strKey, ", ");
        TextAppend(strKey, NormalizeSpecialAnsiChars(uppercase(rtrim(parts.given))));
    }
    TextAppend(strKey, SuffixKey(parts).c_str());
    return strKey;
}

void swapindvrec(int32_t i, int32_t j) {
    static individual recFirst, recSecond;
    readindvdat(i, &recFirst);
    readindvdat(j, &recSecond);
    WriteIndividualRecord(recFirst.indvno, j, &recFirst);
    WriteIndividualRecord(recSecond.indvno, i, &recSecond);
}

namespace {

// The pivot key of the partition step that is running.
char tempindvname[300];

// The whole key of the record at position h: from its slot, or from the record
// when the slot holds only the key's beginning.
void KeyAt(int32_t h, char (&key)[300]) {
    char slot[kSortKeyKept + 1];
    bool fCut;
    ReadSortKey(h, slot, &fCut);
    TextCopy(key, fCut ? sortname(indvdatname(h)) : slot);
}

// strcmp of the key at position h with `key`, which is whole: byte-wise and
// unsigned, as strcmp compares.
int CompareKeyAt(int32_t h, const char *key) {
    char slot[kSortKeyKept + 1];
    bool fCut;
    ReadSortKey(h, slot, &fCut);
    if (!fCut) return strcmp(slot, key);
    int r = strncmp(slot, key, kSortKeyKept);
    return r != 0 ? r : strcmp(sortname(indvdatname(h)), key);
}

void SortRange(int32_t l, int32_t r) {
    static long lSteps = 0;
    // Recurse into the smaller range, loop over the larger: the depth stays
    // logarithmic, and the two ranges never overlap, so the order is the same.
    while (l < r) {
        KeyAt(l + (r - l) / 2, tempindvname);
        if (++lSteps % 256 == 0) ReportProgress("Sorting names", lSteps);
        int32_t i = l, j = r;
        do {
            while (i < r && CompareKeyAt(i, tempindvname) < 0) ++i;
            while (j > l && CompareKeyAt(j, tempindvname) > 0) --j;
            if (i <= j) {
                swapindvrec(i, j);
                SwapSortKeys(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - l < r - i) {
            if (l < j) SortRange(l, j);
            l = i;
        } else {
            if (i < r) SortRange(i, r);
            r = j;
        }
    }
}

} // namespace

void QsortIndividuals(int32_t l, int32_t r) {
    for (int32_t h = l; h <= r; ++h) WriteSortKey(h, sortname(indvdatname(h)));
    SortRange(l, r);
}
