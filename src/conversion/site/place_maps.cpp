// The maps of the place pages (PLACES=Y, the modern frame): the map library,
// Debian's libjs-leaflet, copied with its stylesheet and pictures into the site
// (leaflet/), so that the site carries what its maps need, and the site's own
// script map.js (assets/map.js), which puts the places of a page on its map.
// The tiles come from OpenStreetMap in the visitor's browser. Without the
// library the pages have no map, and the log says why: the coordinates are
// shown as text all the same.
#include <cerrno>
#include <cstring>
#include <string>

#include "conversion/site/places.h"
#include "conversion/site/site_internal.h"

std::string strLeafletFolder = "/usr/share/javascript/leaflet";

namespace {

// The library's files the maps use, below its folder and below html/leaflet.
const char *const aLeafletFiles[] = {
    "leaflet.js",
    "leaflet.css",
    "images/layers.png",
    "images/layers-2x.png",
    "images/marker-icon.png",
    "images/marker-icon-2x.png",
    "images/marker-shadow.png",
};
constexpr size_t kLeafletFileLimit = 4 << 20;

// The installed file whole, or false (and why).
bool ReadInstalled(const std::string &path, std::string *data, std::string *why) {
    FILE *fp = OpenInputFile(path.c_str());
    if (!fp) {
        *why = path + " " + (errno == ENOENT ? "is not there" : strFileError(errno));
        return false;
    }
    data->clear();
    char chunk[16384];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, fp)) > 0 && data->size() <= kLeafletFileLimit)
        data->append(chunk, n);
    bool ok = !ferror(fp) && data->size() <= kLeafletFileLimit;
    fclose(fp);
    if (!ok) *why = path + " cannot be read whole";
    return ok;
}

} // namespace

int16_t PrepareMaps(bool *pfMaps) {
    *pfMaps = false;
    std::vector<std::string> files;
    std::string why;
    for (const char *name : aLeafletFiles) {
        files.emplace_back();
        if (!ReadInstalled(strLeafletFolder + "/" + name, &files.back(), &why)) {
            LogFormat("Place pages: no maps, the map library is missing (%s; Debian's package "
                      "libjs-leaflet installs it): the coordinates are shown as text.",
                      why.c_str());
            return RC_OK;
        }
    }
    // html/leaflet: the folder the library's script lies in, as its page kind names it.
    std::string folder = pathname(nullptr, strPagePath(PageOf(kPageLeafletScript)).c_str());
    folder.resize(folder.rfind('/'));
    MakeSiteFolder(folder.c_str()); // one there already is no error; a failed one fails the files
    MakeSiteFolder((folder + "/images").c_str());
    for (size_t k = 0; k < files.size(); ++k) {
        // The site's copy of the stylesheet ends with Kinloom's rules for its maps.
        const EmbeddedAsset *rules = FindAsset("map.css");
        if (rules && strcmp(aLeafletFiles[k], "leaflet.css") == 0)
            files[k] += "\n" + std::string(rules->text, rules->length);
        int16_t rc =
            CommitSiteFile((folder + "/" + aLeafletFiles[k]).c_str(), files[k], 0, 0, "MAP");
        if (rc != RC_OK) return rc;
    }
    const EmbeddedAsset *script = FindAsset(aPageKinds[kPageMapScript].prefix);
    if (!script) return RC_OK;
    int16_t rc = CommitSiteFile(pathname(nullptr, strPagePath(PageOf(kPageMapScript)).c_str()),
                                std::string(script->text, script->length), 0, 0, "SCRIPT");
    *pfMaps = rc == RC_OK;
    return rc;
}
