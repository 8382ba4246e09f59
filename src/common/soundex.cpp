// The Soundex code shown after surnames on family group and individual pages.
// It differs from American Soundex on purpose: H, W and every non-letter
// separate like vowels, the first character is kept whatever it is, and the
// code comes wrapped in parentheses, "(S530)".
#include "common/common.h"

// The digit of an upper-cased ASCII letter, or 0 for a separator.
static char SoundexDigit(unsigned char c) {
    //                         ABCDEFGHIJKLMNOPQRSTUVWXYZ
    static const char map[] = "01230120022455012623010202";
    if (c < 'A' || c > 'Z' || map[c - 'A'] == '0') return 0;
    return map[c - 'A'];
}

static unsigned char UpperAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? (unsigned char)(c - 32) : c;
}

char *Soundex(const char *word) {
    static char sound[48]; // "(", a first character up to a whole reference, 3 digits, ")"
    sound[0] = '\0';
    if (!word || !*word) return sound; // an empty name has no code

    char code[4];
    int outpos = 0;
    char lastdigit = 0;
    // Only the first four positions count, so the scan ends once they are written.
    // A character reference (a letter Windows ANSI lacks) is one character, a separator.
    for (const char *p = word; *p && outpos < 4;) {
        size_t ref = CharacterReferenceLength(p);
        char digit = ref ? 0 : SoundexDigit(UpperAscii((unsigned char)*p));
        p += ref ? ref : 1;
        if (digit) {
            if (digit == lastdigit) continue;
            code[outpos++] = digit;
            lastdigit = digit;
        } else {
            if (outpos == 0) outpos = 1; // position 0 is kept for the first character
            lastdigit = 0;
        }
    }
    while (outpos < 4) code[outpos++] = '0';
    if (size_t ref = CharacterReferenceLength(word)) {
        TextFormat(sound, sizeof sound, "(%.*s%c%c%c)", (int)ref, word, code[1], code[2], code[3]);
        return sound;
    }
    code[0] = (char)UpperAscii((unsigned char)word[0]);
    TextFormat(sound, sizeof sound, "(%c%c%c%c)", code[0], code[1], code[2], code[3]);
    return sound;
}
