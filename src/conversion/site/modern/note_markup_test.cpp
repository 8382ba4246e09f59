// The allow-list of note markup on modern pages: the allowed tags are kept
// without their other attributes, anything that could run a script is dropped
// with its text kept, and what is opened is closed.
#include "conversion/site/modern/modern.h"
#include "conversion/site/site_testing.h"

namespace {

// The notes go to NoteMarkup as written, with no decoding first, and the whole output is compared,
// so line breaks and the order of closing count too. In the case with b and i crossed, the end of
// b closes i first and then b, y follows as bare text, and the late end of i finds nothing open
// and writes nothing.
TEST(NoteMarkup, AllowedTagsKeptEverythingElseDroppedTextKept) {
    struct Case {
        const char *note, *markup;
    } cases[] = {
        {"plain text", "plain text"},
        {"<p>One</p><p>Two</p>", "<p>One</p><p>Two</p>"},
        {"<B>bold</B> <I>it</I> <u>u</u> <em>e</em> <strong>s</strong>",
         "<b>bold</b> <i>it</i> <u>u</u> <em>e</em> <strong>s</strong>"},
        {"a<br>b<BR/>c", "a<br>b<br>c"},
        {"line one\nline two", "line one<br>\nline two"},
        {"<ul><li>a</li><li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
        {"<ol>\n<li>a\n</ol>", "<ol><li>a<br>\n</li></ol>"},
        {"<a href=\"https://example.org/x?a=1&b=2\" target=_blank>site</a>",
         "<a href=\"https://example.org/x?a=1&amp;b=2\">site</a>"},
        {"<a href='mailto:ann@example.org'>Ann</a>", "<a href=\"mailto:ann@example.org\">Ann</a>"},
        {"<a href=\"javascript:alert(1)\">x</a>", "x"},
        {"<a href=\" JavaScript:alert(1)\">x</a>", "x"},
        {"<a href=\"data:text/html,hi\">x</a>", "x"},
        {"<a>no address</a>", "no address"},
        {"<script>alert(1)</script>after", "after"},
        {"<SCRIPT src=x></SCRIPT>after", "after"},
        {"<style>p{}</style>after", "after"},
        {"<p onclick=\"alert(1)\" style=\"x\">p</p>", "<p>p</p>"},
        {"<img src=x onerror=alert(1)>pic", "pic"},
        {"<font color=red>red</font> <span>s</span> <div>d</div>", "red s d"},
        {"<iframe src=x></iframe>f", "f"},
        {"<!-- hidden -->seen", "seen"},
        {"a < b and c > d", "a &lt; b and c &gt; d"},
        {"<b>open", "<b>open</b>"},
        {"</b>close", "close"},
        {"<b><i>x</b>y</i>", "<b><i>x</i></b>y"},
        {"<li>no list</li>", "no list"},
        {"<p>a<ul><li>b</li></ul>", "<p>a</p><ul><li>b</li></ul>"},
        {"<b><p>x</p></b>", "<b>x</b>"},
        {"Br\xF6nte &#322;", "Br\xC3\xB6nte \xC5\x82"},
    };
    for (const Case &c : cases) {
        // EXPECT_EQ lets the loop go on after a failure, so the trace tells which note failed.
        SCOPED_TRACE(c.note);
        EXPECT_EQ(NoteMarkup(c.note), c.markup);
    }
}

} // namespace

namespace {

// What a page may hold of a note: the allow-list's own tags, href alone and only
// on a, and an href of http, https or mailto. Anything else is live markup.
std::string LiveMarkup(const std::string &html) {
    // Lower case alone, and compared as it stands: NoteMarkup writes its tags in lower case, so a
    // capital here means that a tag of the note was copied through.
    static const char *const allowed[] = {"p",      "br", "b",  "i",  "u", "em",
                                          "strong", "ul", "ol", "li", "a"};
    // The search resumes one character after the last '<', not after its '>', so a '<' inside a
    // tag is examined as well.
    for (size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
        size_t gt = html.find('>', lt);
        // A '<' that is never closed is reported with all that follows it, since text should carry
        // it as a reference.
        if (gt == std::string::npos) return html.substr(lt);
        std::string tag = html.substr(lt, gt - lt + 1);
        // The name starts after the slash of an end tag. The tag holds at least '<' and '>', so
        // index 1 exists. A comment or a bare '<' gives an empty name, which the list refuses.
        size_t n = tag[1] == '/' ? 2 : 1, e = n;
        while (e < tag.size() && isalnum((unsigned char)tag[e])) ++e;
        std::string name = tag.substr(n, e - n);
        if (std::find_if(std::begin(allowed), std::end(allowed),
                         [&](const char *a) { return name == a; }) == std::end(allowed))
            return tag;
        // What stands between the name and the final '>'. For a plain b tag, e is 2 and the size
        // 3, so the length is 0 and the tag passes; a br with a slash leaves "/" and is reported.
        std::string rest = tag.substr(e, tag.size() - 1 - e);
        if (rest.empty()) continue;
        bool fHref = name == "a" && (rest.rfind(" href=\"http://", 0) == 0 ||
                                     rest.rfind(" href=\"https://", 0) == 0 ||
                                     rest.rfind(" href=\"mailto:", 0) == 0);
        // Two double quotes are the pair around the address; a second quoted attribute would make
        // four. Brackets or a single quote in the rest are refused as well.
        if (!fHref || std::count(rest.begin(), rest.end(), '"') != 2 ||
            rest.find_first_of("<>'") != std::string::npos)
            return tag;
    }
    // Each finding returned above starts with '<', so an empty result can't be mistaken for one.
    return "";
}

// Notes as a file writes them, references and all, decoded as the reader does
// and then built by the allow-list: nothing live passes, however it is spelt.
TEST(NoteMarkup, ReferenceEncodedPayloadsPassNothingLive) {
    // The same attacks spelt plainly, by decimal, hexadecimal and named references, in mixed case,
    // and nested. In the nested script the first '>' ends a tag named scr, which is dropped; the
    // rest, "ipt>alert(1)", stays as harmless text.
    const char *const payloads[] = {
        "&#60;script&#62;alert(1)&#60;/script&#62;",
        "&lt;script&gt;alert(1)&lt;/script&gt;",
        "&#x3C;SCRIPT&#x3E;alert(1)&#x3C;/SCRIPT&#x3E;",
        "&LT;ScRiPt&GT;alert(1)&LT;/sCrIpT&GT;",
        "&#60;img src=x onerror=alert(1)&#62;",
        "<img src=x onerror=alert(1)>",
        "&#60;b onmouseover=&#34;alert(1)&#34;&#62;b&#60;/b&#62;",
        "<b onmouseover=\"alert(1)\">b</b>",
        "&#60;a href=&#34;jav&#x61;script:alert(1)&#34;&#62;x&#60;/a&#62;",
        "<a href=\"jav&#x61;script:alert(1)\">x</a>",
        "<a href=\"jav&#97;script&#58;alert(1)\">x</a>",
        "<a href=\"JaVaScRiPt:alert(1)\">x</a>",
        "<a href=\"&#106;avascript:alert(1)\">x</a>",
        "<a href=\"&amp;#106;avascript:alert(1)\">x</a>",
        "<a href=\" &#9;javascript:alert(1)\">x</a>",
        "<a href=\"data&colon;text/html,x\">x</a>",
        "<a href=\"https://x.example/&#34; onclick=&#34;alert(1)\">x</a>",
        "<a href='https://x.example/' onclick='alert(1)'>x</a>",
        "<a href=https://x.example/ onclick=alert(1)>x</a>",
        "<p style=\"x\" onclick=alert(1)>p</p>",
        "<svg onload=alert(1)>",
        "&#60;iframe src=&#34;https://x.example/&#34;&#62;",
        "<scr<script>ipt>alert(1)</script>",
        "&#60;!--&#62;<script>alert(1)</script>",
        "<a href=\"https://x.example/\"><a href=\"javascript:alert(1)\">x</a></a>",
        "<b>&#60;/b&#62;&#60;script&#62;x</b>",
    };
    for (const char *note : payloads) {
        SCOPED_TRACE(note);
        // A new buffer for each payload, because the decoding rewrites the text in place.
        char text[kLineCapacity];
        TextCopy(text, note);
        DecodeCharacterReferences(text, sizeof text);
        std::string markup = NoteMarkup(text);
        EXPECT_EQ(LiveMarkup(markup), "") << markup;
        // LiveMarkup looks at tags; this looks at the whole output. No payload has the word in its
        // visible text, so finding it means that an address came through.
        EXPECT_EQ(markup.find("javascript"), std::string::npos) << markup;
        EXPECT_EQ(markup.find("<script"), std::string::npos) << markup;
    }
    // An address of the note's own stays, its text escaped once.
    char text[kLineCapacity];
    // Decoding takes one level of references away and NoteMarkup puts one back. The address
    // becomes a=1&b=2 and is written with &amp; again; the doubled reference in the text becomes
    // &amp; and is written doubled, as the note had it.
    TextCopy(text, "<a href=\"https://x.example/?a=1&amp;b=2\">Smith &amp;amp; Sons</a>");
    DecodeCharacterReferences(text, sizeof text);
    EXPECT_EQ(NoteMarkup(text),
              "<a href=\"https://x.example/?a=1&amp;b=2\">Smith &amp;amp; Sons</a>");
}

} // namespace
