// The search page "search.htm" (SEARCH), in the site's frame: a box whose words
// find people by the start of their names, a year or a Soundex code, answered
// by the script search.js from the index under search/ (outputs/search_index.cpp).
// The script and the index come from this run; without JavaScript the page says
// so and sends the visitor to the names pages.
#include <cstring>

#include "conversion/site/frames.h"
#include "conversion/site/site_internal.h"

const EmbeddedAsset *FindAsset(const char *name) {
    for (size_t k = 0; k < nEmbeddedAssets; ++k)
        if (strcmp(aEmbeddedAssets[k].name, name) == 0) return &aEmbeddedAssets[k];
    return nullptr;
}

// Writes the asset of a kind named exactly (its prefix) into html.
static int16_t WriteAsset(PageKindId kind) {
    const EmbeddedAsset *asset = FindAsset(aPageKinds[kind].prefix);
    FILE *fp = OpenPage(kind, 0, nullptr);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    if (asset) fwrite(asset->text, 1, asset->length, fp);
    return ClosePage(fp);
}

int16_t BuildSearchPage() {
    int16_t rc = WriteAsset(kPageSearchScript);
    if (rc != RC_OK) return rc;
    SearchContent c;
    c.surnames = PageOf(kPageSurnames);
    c.script = PageOf(kPageSearchScript);
    c.index = {"search/index.js", "search/words.js"};
    rc = Frame().search(c);
    if (rc != RC_OK) return rc;
    rc = WriteSearchIndex();
    if (rc != RC_OK) return rc;
    return RC_OK;
}
