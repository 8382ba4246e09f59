// The decoding of a GEDCOM value's character references, once, into the store's
// form, and the store's own reference as the pages read it.
#include <gtest/gtest.h>

#include "common/common.h"

namespace {

TEST(References, DecodedOnceIntoTheStoresForm) {
    struct Case {
        const char *in, *stored;
    } cases[] = {
        {"plain", "plain"},
        {"&#60;b&#62; &#x3C;i&#X3e; &lt;u&gt; &LT;s&GT;", "<b> <i> <u> <s>"},
        {"&#34;q&#34; &quot;q&quot; &#39;a&#39; &apos;a&apos;", "\"q\" \"q\" 'a' 'a'"},
        {"Ren&eacute; M&uuml;ller &Eacute;mile", "Ren\xE9 M\xFCller \xC9mile"},
        {"&#233;&#xE9;&#0233;", "\xE9\xE9\xE9"},
        {"&euro; &#8364; &#128; &#150;", "\x80 \x80 \x80 \x96"}, // 80-9F read as code page 1252
        {"&#322; &#x142; &#X142;", "&#322; &#322; &#322;"}, // a letter 1252 lacks
        {"&alpha;&Omega; &#x1F600;", "&#945;&#937; &#128512;"},
        {"Smith &amp; Sons", "Smith & Sons"},
        {"&amp;lt; &amp;amp;", "&lt; &amp;"}, // once: the second level stays text
        {"&amp;#60; &#38;#60;", "&#38;#60; &#38;#60;"}, // an ampersand kept from reading as one
        {"&#0; &#10; &#x7F; &#xD800; &#x110000; &#xFFFE; &#129;",
         "&#38;#0; &#38;#10; &#x7F; &#xD800; &#x110000; &#xFFFE; &#38;#129;"}, // as written
        {"&nosuch; &lt &#60 &#; &#x; & ;", "&nosuch; &lt &#60 &#; &#x; & ;"}, // not references
        {"AT&T", "AT&T"},
        {"&#38;", "&#38;"}, // an ampersand at the end, which a CONC line could go on
        {"&#38; x", "& x"},
        {"AT&amp;T", "AT&#38;T"},
        {"AT&T", "AT&T"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        char s[kLineCapacity];
        TextCopy(s, c.in);
        DecodeCharacterReferences(s, sizeof s);
        EXPECT_STREQ(s, c.stored);
    }
}

// A longer form fills no more than the field: the cut never splits a letter.
TEST(References, AFieldIsNeverOverrunAndNoReferenceIsCut) {
    char s[12];
    TextCopy(s, "ab&Mu;&Mu;&Mu;");
    DecodeCharacterReferences(s, sizeof s);
    EXPECT_STREQ(s, "ab&#924;");
}

TEST(References, TheStoresReferenceIsALetterAndNothingElse) {
    struct Case {
        const char *text;
        size_t len;
        uint32_t cp;
    } cases[] = {
        {"&#322;x", 6, 322}, {"&#38;", 5, '&'},  {"&#x142;", 0, 0},    {"&eacute;", 0, 0},
        {"&#0;", 0, 0},      {"&#55296;", 0, 0}, {"&#1114112;", 0, 0}, {"&#99999999999999;", 0, 0},
        {"&#;", 0, 0},       {"&#12", 0, 0},     {"&", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t cp = 0;
        EXPECT_EQ(StoredReferenceLength(c.text, &cp), c.len);
        if (c.len) {
            EXPECT_EQ(cp, c.cp);
        }
    }
    EXPECT_EQ(StoredTextUtf8("javascript&#58;x &#322; &amp;"), "javascript:x \xC5\x82 &amp;");
}

} // namespace
