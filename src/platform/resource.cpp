// Resources of an instance (dialog templates, menus, the string table, icons) and the
// stock objects. Resources are data of the program: finding one is a lookup and
// loading, locking and freeing keep no state.
#include <cstring>
#include <strings.h>

#include "common/common.h"
#include "platform/model.h"

// Finds resources by scanning the instance's array for the type and then the name or number. The
// handle is a pointer into that array, which LoadResource passes on and LockResource turns into
// the data, so nothing is allocated. A name matches only a name, without regard to case, and a
// number only a number. Cursor handles likewise point into a static table, and SetCursor and
// ResetCursor share one current cursor.
static bool SameName(const ResName &a, const ResName &b) {
    if (a.name || b.name) return a.name && b.name && strcasecmp(a.name, b.name) == 0;
    return a.id == b.id;
}

HRSRC FindResource(HINSTANCE hInst, ResName name, ResType type) {
    if (!hInst) return nullptr;
    for (size_t i = 0; i < hInst->count; i++) {
        const Resource &r = hInst->resources[i];
        if (r.type == type && SameName(r.name, name)) return &r;
    }
    return nullptr;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC hRes) {
    return hRes;
}
const void *LockResource(HGLOBAL hRes) {
    return hRes ? hRes->data : nullptr;
}
BOOL GlobalUnlock(HGLOBAL) {
    return FALSE;
}
BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

int LoadString(HINSTANCE hInst, int id, char *buf, int max) {
    if (!buf || max <= 0) return 0;
    // Emptied before the search, so an unknown id or a null instance leaves an empty text and
    // returns 0.
    buf[0] = '\0';
    if (!hInst) return 0;
    for (size_t i = 0; i < hInst->count; i++) {
        const Resource &r = hInst->resources[i];
        if (r.type != RT_STRING) continue;
        const auto *table = static_cast<const StringTableEntry *>(r.data);
        for (size_t k = 0; k < r.count; k++)
            if (table[k].id == id) {
                TextCopy(buf, static_cast<size_t>(max), table[k].text);
                return static_cast<int>(strlen(buf));
            }
    }
    return 0;
}

HICON LoadIcon(HINSTANCE hInst, ResName name) {
    return FindResource(hInst, name, RT_ICON);
}

struct CursorShape {
    int shape;
};
static const CursorShape aCursors[] = {{IDC_ARROW}, {IDC_WAIT}};

HCURSOR LoadCursor(HINSTANCE, int cursor) {
    for (const CursorShape &c : aCursors)
        if (c.shape == cursor) return &c;
    return nullptr;
}

static HCURSOR hCurrentCursor = &aCursors[0];

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR before = hCurrentCursor;
    // A null cursor changes nothing; the call then only reports the current one.
    if (cursor) {
        hCurrentCursor = cursor;
        pBackend->setCursor(cursor->shape);
    }
    return before;
}

void ResetCursor() {
    // Only the remembered cursor changes here; the backend is not told.
    hCurrentCursor = &aCursors[0];
}

HBRUSH GetStockObject(int object) {
    return object;
}
