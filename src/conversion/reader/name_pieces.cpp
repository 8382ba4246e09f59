// The pieces of a person's first NAME given as lines of their own (NPFX, GIVN,
// SPFX, SURN, NSFX): each goes into the name where the NAME line lacks it
// ("2 NPFX Princess" under "1 NAME Anne /Windsor/" reads "Princess Anne
// /Windsor/"), and blanks inside the slashes go ("/ Smith /" files under
// Smith). A nickname (NICK) is not part of the name: it is a fact of its own.
#include <cctype>
#include <cstring>
#include <string>

#include "conversion/reader/reader_internal.h"

namespace reader {

namespace {

constexpr const char *aPieceTags[kNamePieces] = {"NPFX", "GIVN", "SPFX", "SURN", "NSFX"};
enum { kPrefix, kGiven, kSurnamePrefix, kSurname, kSuffix };

std::string Trimmed(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// True when `text` holds `piece` as words of its own, whatever their case.
bool fHolds(const std::string &text, const std::string &piece) {
    if (piece.empty()) return true;
    for (size_t at = 0; at + piece.size() <= text.size(); ++at) {
        if (strncasecmp(text.c_str() + at, piece.c_str(), piece.size()) != 0) continue;
        bool before = at == 0 || !isalnum((unsigned char)text[at - 1]);
        size_t end = at + piece.size();
        bool after = end == text.size() || !isalnum((unsigned char)text[end]);
        if (before && after) return true;
    }
    return false;
}

} // namespace

bool NamePieceLine() {
    for (int k = 0; k < kNamePieces; ++k) {
        if (strcmp(rd.strTag, aPieceTags[k]) != 0) continue;
        TextCopy(rd.aNamePieces[k], Trimmed(Value()).c_str());
        return true;
    }
    return false;
}

void FinishName() {
    if (!rd.fNameOpen) return;
    rd.fNameOpen = false;
    std::string name = rd.indv.name;
    size_t first = name.find('/');
    size_t second = first == std::string::npos ? first : name.find('/', first + 1);
    if (second == std::string::npos) return;
    std::string given = name.substr(0, first);
    std::string surname = name.substr(first + 1, second - first - 1);
    std::string suffix = name.substr(second + 1);
    const char(&piece)[kNamePieces][100] = rd.aNamePieces;
    // A NAME line without its two slashes keeps the " / /" it was given.
    const char *slash = strchr(rd.strLongName, '/');
    if (slash && strchr(slash + 1, '/') && !Trimmed(surname).empty()) surname = Trimmed(surname);
    if (Trimmed(given).empty() && piece[kGiven][0]) given = std::string(piece[kGiven]) + " ";
    if (Trimmed(surname).empty() && piece[kSurname][0]) surname = piece[kSurname];
    auto whole = [&] { return given + surname + suffix; };
    if (!fHolds(whole(), piece[kPrefix])) given = std::string(piece[kPrefix]) + " " + given;
    if (!fHolds(whole(), piece[kSurnamePrefix]))
        surname = Trimmed(surname).empty() ? std::string(piece[kSurnamePrefix])
                                           : std::string(piece[kSurnamePrefix]) + " " + surname;
    if (Trimmed(suffix).empty() && !fHolds(whole(), piece[kSuffix]))
        suffix = std::string(" ") + piece[kSuffix];
    std::string joined = given + "/" + surname + "/" + suffix;
    for (auto &p : rd.aNamePieces) p[0] = '\0';
    if (joined == name) return;
    rd.indv.name[0] = '\0';
    TakeName(joined.c_str()); // cut as a NAME line that long would be
}

} // namespace reader
