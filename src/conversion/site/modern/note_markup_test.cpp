// The allow-list of note markup on modern pages: the allowed tags are kept
// without their other attributes, anything that could run a script is dropped
// with its text kept, and what is opened is closed.
#include "conversion/site/modern/modern.h"
#include "conversion/site/site_testing.h"

namespace {

// Each row passes a whole note through NoteMarkup and compares the complete result, so line breaks
// and closing order count too. In the row with crossed tags, the end of b finds i still open
// inside it and closes i first; the later end of i then matches nothing open and is dropped,
// leaving y as plain text.
TEST(NoteMarkup, AllowedTagsKeptEverythingElseDroppedTextKept) {
    struct Case {
        // The expected text is exact to the byte: a newline inside an item becomes a break plus a
        // newline, while one standing directly in a list vanishes. The last row gives one letter
        // as an ANSI byte and one as a numeric reference; both must come out as UTF-8.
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
        {"<a href=\"https://example.org/x?a=1&amp;b=2\" target=_blank>site</a>",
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
        // Names the failing row's note, since all rows share the one expectation below.
        SCOPED_TRACE(c.note);
        // EXPECT lets the remaining rows run after a mismatch.
        EXPECT_EQ(NoteMarkup(c.note), c.markup);
    }
}

} // namespace
