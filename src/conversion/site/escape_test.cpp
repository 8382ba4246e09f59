// The HTML escaper of text as the store holds it and the shown width of escaped
// text. The store's one reference is "&#" decimal ";" (a letter): every other
// "&" is an ampersand, written so.
#include "conversion/site/site_testing.h"

TEST(EscapeTest, MarkupCharactersBecomeEntities) {
    struct Case {
        const char *text, *expected;
    } cases[] = {
        {"", ""},
        {"Smith", "Smith"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"Aunt\" Kate", "&quot;Aunt&quot; Kate"},
        {"Cork & Kerry", "Cork &amp; Kerry"},
        {"AT&T", "AT&amp;T"},
        {"&", "&amp;"},
        {"&;", "&amp;;"},
        {"&#;", "&amp;#;"},
        {"&#x;", "&amp;#x;"},
        {"&eacute", "&amp;eacute"},
        {"Ren&eacute;", "Ren&amp;eacute;"}, // no reference of the store: text
        {"Wroc&#322;aw", "Wroc&#322;aw"}, // the store's reference of a letter
        {"&#38;#60;", "&amp;#60;"}, // the store's ampersand before "#60;", shown as "&#60;"
        {"Ren&#xE9;", "Ren&amp;#xE9;"},
        {"Ren&#XE9;", "Ren&amp;#XE9;"},
        {"&#0; &#55296; &#1114112;", "&amp;#0; &amp;#55296; &amp;#1114112;"}, // no letters
        {"&amp;", "&amp;amp;"},
        {"&1abc;", "&amp;1abc;"},
        {"&#12a;", "&amp;#12a;"},
        {"a > b < c", "a &gt; b &lt; c"},
        {"M\xfcller", "M\xfcller"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HtmlText(c.text), c.expected);
    }
    EXPECT_EQ(HtmlText(nullptr), "");
}

TEST(EscapeTest, ShownLengthCountsAReferenceAsOneCharacter) {
    struct Case {
        const char *text;
        size_t shown;
    } cases[] = {
        {"", 0},          {"Boston", 6}, {"&lt;b&gt;", 3}, {"Ren&eacute;", 4}, {"&#233;&#xE9;", 2},
        {"&amp;amp;", 5}, {"a & b", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShownLength(c.text), c.shown);
    }
    // Escaping never changes the shown width of a text.
    for (const char *raw : {"<Ireland>", "Cork & Kerry", "\"q\"", "Wroc&#322;aw"})
        EXPECT_EQ(ShownLength(HtmlText(raw).c_str()), ShownLength(raw)) << raw;
}

// A picture's name in its src: nothing in it ends the attribute, starts a
// fragment or a query, or reads as a scheme.
TEST(EscapeTest, UrlPathTextKeepsANameOneRelativeAddress) {
    struct Case {
        const char *name, *address;
    } cases[] = {
        {"photo.jpg", "photo.jpg"},
        {"my photo.jpg", "my%20photo.jpg"},
        {"a%20b.jpg", "a%2520b.jpg"},
        {"x#1?.jpg", "x%231%3F.jpg"},
        {"javascript:alert(5)", "javascript%3Aalert%285%29"},
        {"\"><b>.jpg", "%22%3E%3Cb%3E.jpg"},
        {"M\xfcller.jpg", "M%FCller.jpg"},
        {"sub/dir~1.png", "sub/dir~1.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UrlPathText(c.name), c.address);
    }
}

// A name that holds a letter written right to left or a control of direction
// stands between FSI and PDI, with every isolate it opens closed and every PDI
// that would close the outer one left out; other text is unchanged.
TEST(EscapeTest, IsolatedTextKeepsItsDirectionToItself) {
    struct Case {
        const char *text, *expected;
    } cases[] = {
        {"", ""},
        {"John /Smith/", "John /Smith/"},
        {"&#931;&#959;&#966;&#943;&#945;", "&#931;&#959;&#966;&#943;&#945;"}, // Greek: no change
        {"Eve&#8238; evil", "&#8296;Eve&#8238; evil&#8297;"}, // RLO, closed by the PDI
        {"&#1497;&#1512;", "&#8296;&#1497;&#1512;&#8297;"}, // Hebrew
        {"a&#8295;b", "&#8296;a&#8295;b&#8297;&#8297;"}, // RLI closed before the outer PDI
        {"a&#8297;&#8238;b", "&#8296;a&#8238;b&#8297;"}, // a stray PDI goes
        {"&#8294;x&#8297;y&#8297;", "&#8296;&#8294;x&#8297;y&#8297;"}, // balanced kept, stray gone
        {"AT&T &#8207;", "&#8296;AT&T &#8207;&#8297;"}, // RLM; a plain & stays text
    };
    for (const Case &c : cases) EXPECT_EQ(IsolatedText(c.text), c.expected) << c.text;
}
