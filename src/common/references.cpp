// Character references: the store's own form of a character code page 1252
// lacks ("&#322;"), and the decoding of the references a GEDCOM file writes
// ("&#60;", "&#x3C;", "&lt;", "&eacute;"), once, as each value is read. The
// pages, the scripts and the plain files then escape the letters for the place
// they are written; nothing of the file is markup because it looked like some.
#include <cctype>
#include <cstring>
#include <vector>

#include "common/common.h"

namespace {

struct NamedReference {
    const char *name; // without '&' and ';'
    uint32_t cp;
};

// The named references of HTML 4 (the Latin-1 letters, the symbols and the
// special characters), and the few upper-case forms a browser knows as well.
// clang-format off
constexpr NamedReference aNamedReferences[] = {
    {"quot", 34}, {"amp", 38}, {"apos", 39}, {"lt", 60}, {"gt", 62},
    {"QUOT", 34}, {"AMP", 38}, {"LT", 60}, {"GT", 62},
    {"nbsp", 160}, {"iexcl", 161}, {"cent", 162}, {"pound", 163}, {"curren", 164}, {"yen", 165},
    {"brvbar", 166}, {"sect", 167}, {"uml", 168}, {"copy", 169}, {"ordf", 170}, {"laquo", 171},
    {"not", 172}, {"shy", 173}, {"reg", 174}, {"macr", 175}, {"deg", 176}, {"plusmn", 177},
    {"sup2", 178}, {"sup3", 179}, {"acute", 180}, {"micro", 181}, {"para", 182}, {"middot", 183},
    {"cedil", 184}, {"sup1", 185}, {"ordm", 186}, {"raquo", 187}, {"frac14", 188},
    {"frac12", 189}, {"frac34", 190}, {"iquest", 191}, {"Agrave", 192}, {"Aacute", 193},
    {"Acirc", 194}, {"Atilde", 195}, {"Auml", 196}, {"Aring", 197}, {"AElig", 198},
    {"Ccedil", 199}, {"Egrave", 200}, {"Eacute", 201}, {"Ecirc", 202}, {"Euml", 203},
    {"Igrave", 204}, {"Iacute", 205}, {"Icirc", 206}, {"Iuml", 207}, {"ETH", 208},
    {"Ntilde", 209}, {"Ograve", 210}, {"Oacute", 211}, {"Ocirc", 212}, {"Otilde", 213},
    {"Ouml", 214}, {"times", 215}, {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218},
    {"Ucirc", 219}, {"Uuml", 220}, {"Yacute", 221}, {"THORN", 222}, {"szlig", 223},
    {"agrave", 224}, {"aacute", 225}, {"acirc", 226}, {"atilde", 227}, {"auml", 228},
    {"aring", 229}, {"aelig", 230}, {"ccedil", 231}, {"egrave", 232}, {"eacute", 233},
    {"ecirc", 234}, {"euml", 235}, {"igrave", 236}, {"iacute", 237}, {"icirc", 238},
    {"iuml", 239}, {"eth", 240}, {"ntilde", 241}, {"ograve", 242}, {"oacute", 243},
    {"ocirc", 244}, {"otilde", 245}, {"ouml", 246}, {"divide", 247}, {"oslash", 248},
    {"ugrave", 249}, {"uacute", 250}, {"ucirc", 251}, {"uuml", 252}, {"yacute", 253},
    {"thorn", 254}, {"yuml", 255},
    {"OElig", 338}, {"oelig", 339}, {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376},
    {"fnof", 402}, {"circ", 710}, {"tilde", 732},
    {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917},
    {"Zeta", 918}, {"Eta", 919}, {"Theta", 920}, {"Iota", 921}, {"Kappa", 922}, {"Lambda", 923},
    {"Mu", 924}, {"Nu", 925}, {"Xi", 926}, {"Omicron", 927}, {"Pi", 928}, {"Rho", 929},
    {"Sigma", 931}, {"Tau", 932}, {"Upsilon", 933}, {"Phi", 934}, {"Chi", 935}, {"Psi", 936},
    {"Omega", 937}, {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948},
    {"epsilon", 949}, {"zeta", 950}, {"eta", 951}, {"theta", 952}, {"iota", 953},
    {"kappa", 954}, {"lambda", 955}, {"mu", 956}, {"nu", 957}, {"xi", 958}, {"omicron", 959},
    {"pi", 960}, {"rho", 961}, {"sigmaf", 962}, {"sigma", 963}, {"tau", 964}, {"upsilon", 965},
    {"phi", 966}, {"chi", 967}, {"psi", 968}, {"omega", 969}, {"thetasym", 977}, {"upsih", 978},
    {"piv", 982},
    {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205},
    {"lrm", 8206}, {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216},
    {"rsquo", 8217}, {"sbquo", 8218}, {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222},
    {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226}, {"hellip", 8230}, {"permil", 8240},
    {"prime", 8242}, {"Prime", 8243}, {"lsaquo", 8249}, {"rsaquo", 8250}, {"oline", 8254},
    {"frasl", 8260}, {"euro", 8364}, {"image", 8465}, {"weierp", 8472}, {"real", 8476},
    {"trade", 8482}, {"alefsym", 8501}, {"larr", 8592}, {"uarr", 8593}, {"rarr", 8594},
    {"darr", 8595}, {"harr", 8596}, {"crarr", 8629}, {"lArr", 8656}, {"uArr", 8657},
    {"rArr", 8658}, {"dArr", 8659}, {"hArr", 8660}, {"forall", 8704}, {"part", 8706},
    {"exist", 8707}, {"empty", 8709}, {"nabla", 8711}, {"isin", 8712}, {"notin", 8713},
    {"ni", 8715}, {"prod", 8719}, {"sum", 8721}, {"minus", 8722}, {"lowast", 8727},
    {"radic", 8730}, {"prop", 8733}, {"infin", 8734}, {"ang", 8736}, {"and", 8743},
    {"or", 8744}, {"cap", 8745}, {"cup", 8746}, {"int", 8747}, {"there4", 8756}, {"sim", 8764},
    {"cong", 8773}, {"asymp", 8776}, {"ne", 8800}, {"equiv", 8801}, {"le", 8804}, {"ge", 8805},
    {"sub", 8834}, {"sup", 8835}, {"nsub", 8836}, {"sube", 8838}, {"supe", 8839},
    {"oplus", 8853}, {"otimes", 8855}, {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968},
    {"rceil", 8969}, {"lfloor", 8970}, {"rfloor", 8971}, {"lang", 9001}, {"rang", 9002},
    {"loz", 9674}, {"spades", 9824}, {"clubs", 9827}, {"hearts", 9829}, {"diams", 9830},
};
// clang-format on

// The code point a decimal or hexadecimal number of digits names; past 10FFFF
// it is 0x110000, whatever its length.
uint32_t NumberValue(const char *p, const char *end, bool hex) {
    uint32_t v = 0;
    for (; p < end; ++p) {
        unsigned d = (*p >= '0' && *p <= '9')   ? (unsigned)(*p - '0')
                     : (*p >= 'a' && *p <= 'f') ? (unsigned)(*p - 'a' + 10)
                                                : (unsigned)(*p - 'A' + 10);
        v = v * (hex ? 16 : 10) + d;
        if (v > 0x10FFFF) return 0x110000;
    }
    return v;
}

// The character a reference of the file names, or 0 for one the store may not
// hold: no control (a line end would break a page's lines and the plain files'),
// no surrogate, no noncharacter. 80 to 9F name the letters of code page 1252
// there, as every browser reads them.
uint32_t ReferencedCharacter(const char *p, size_t len) {
    uint32_t cp = 0;
    if (p[1] == '#') {
        bool hex = p[2] == 'x' || p[2] == 'X';
        cp = NumberValue(p + (hex ? 3 : 2), p + len - 1, hex);
        if (cp >= 0x80 && cp <= 0x9F) {
            cp = AnsiCodePoint((unsigned char)cp);
            if (cp == 0xFFFD) return 0; // the five bytes the code page leaves empty
        }
    } else {
        for (const NamedReference &n : aNamedReferences)
            if (strlen(n.name) == len - 2 && strncmp(p + 1, n.name, len - 2) == 0) cp = n.cp;
    }
    if (cp < 0x20 || cp == 0x7F || cp > 0x10FFFF) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    if ((cp & 0xFFFE) == 0xFFFE || (cp >= 0xFDD0 && cp <= 0xFDEF)) return 0;
    return cp;
}

// One character of a decoded value: a byte as the file had it, or a letter a
// reference named.
struct Piece {
    uint32_t cp; // the letter; for a byte, the byte itself
    bool fByte;
};

// The one byte a piece is written as, or 0 when it takes more (a reference).
char SingleByte(const Piece &piece) {
    if (piece.fByte) return (char)piece.cp;
    char form[kAnsiFormCapacity];
    return AnsiForm(piece.cp, form) == 1 ? form[0] : 0;
}

// Whether the pieces from k on would be written as "#", digits and ";": an "&"
// before them would begin the store's reference, so it is written "&#38;".
bool FormsReferenceTail(const std::vector<Piece> &pieces, size_t k) {
    if (k >= pieces.size() || SingleByte(pieces[k]) != '#') return false;
    size_t digits = 0;
    for (++k; k < pieces.size(); ++k, ++digits) {
        char c = SingleByte(pieces[k]);
        if (c == ';') return digits > 0;
        if (c < '0' || c > '9') return false;
    }
    return false;
}

// Whether the pieces from k on are letters, digits or "#" to the end of the
// value: the start of a reference a CONC line may end. A decoded "&" before
// them is written "&#38;", so that it is never taken for that start.
bool OpenReferenceTail(const std::vector<Piece> &pieces, size_t k) {
    for (; k < pieces.size(); ++k) {
        char c = SingleByte(pieces[k]);
        if (!isalnum((unsigned char)c) && c != '#') return false;
    }
    return true;
}

} // namespace

size_t StoredReferenceLength(const char *p, uint32_t *cp) {
    if (!p || p[0] != '&' || p[1] != '#') return 0;
    const char *q = p + 2;
    while (*q >= '0' && *q <= '9' && q - p < 16) ++q;
    if (q == p + 2 || *q != ';') return 0;
    uint32_t v = NumberValue(p + 2, q, false);
    if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *cp = v;
    return (size_t)(q - p) + 1;
}

void DecodeCharacterReferences(char *s, size_t cap) {
    if (!s || cap == 0 || !strchr(s, '&')) return;
    std::vector<Piece> pieces;
    for (const char *p = s; *p;) {
        size_t len = CharacterReferenceLength(p);
        uint32_t cp = len ? ReferencedCharacter(p, len) : 0;
        if (cp) {
            pieces.push_back({cp, false});
            p += len;
        } else {
            pieces.push_back({(unsigned char)*p++, true});
        }
    }
    std::string out;
    char form[kAnsiFormCapacity];
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece &piece = pieces[k];
        bool fAmpersand = SingleByte(piece) == '&';
        if (fAmpersand && (FormsReferenceTail(pieces, k + 1) ||
                           (!piece.fByte && OpenReferenceTail(pieces, k + 1)))) {
            out += "&#38;";
            continue;
        }
        if (piece.fByte) {
            out += (char)piece.cp;
            continue;
        }
        AnsiForm(piece.cp, form);
        out += form;
    }
    TextCopy(s, cap, out.c_str());
}

std::string StoredTextUtf8(const char *s) {
    std::string out;
    size_t len = 0;
    for (const char *p = s ? s : ""; *p; p += len) {
        uint32_t cp = AnsiCodePoint(p, &len);
        unsigned char bytes[4];
        out.append((const char *)bytes, EncodeUtf8(cp, bytes));
    }
    return out;
}
