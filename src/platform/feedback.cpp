// Message boxes, the file-open dialog and opening a document: the model checks what
// the program relies on (an existing file whose path fits, a document that exists)
// and leaves the showing to the backend.
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "common/common.h"
#include "platform/model.h"

int MessageBox(HWND owner, const char *text, const char *caption, UINT type) {
    return pBackend->messageBox(IsWindow(owner) ? owner : nullptr, text ? text : "",
                                caption ? caption : "", type);
}

static bool IsFile(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// A path that does not fit the caller's buffer is refused rather than cut, since a
// cut path names another file.
BOOL GetOpenFileName(OPENFILENAME *ofn) {
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
    std::string path;
    if (!pBackend->openFile(ofn, &path) || path.empty()) return FALSE;
    if ((ofn->Flags & OFN_FILEMUSTEXIST) && !IsFile(path.c_str())) return FALSE;
    if (path.size() >= ofn->nMaxFile) return FALSE;
    TextCopy(ofn->lpstrFile, ofn->nMaxFile, path.c_str());
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        size_t slash = path.find_last_of('/');
        std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
        TextCopy(ofn->lpstrFileTitle, ofn->nMaxFileTitle, title.c_str());
    }
    return TRUE;
}

int ShellExecute(HWND, const char *, const char *file, const char *, const char *, int) {
    if (!file || !IsFile(file) || access(file, R_OK) != 0) return SHELL_NOT_FOUND;
    return pBackend->shellOpen(file);
}
