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
    std::string data, why;
    // All of the library, or none: the first file it lacks is named in the log.
    for (const char *name : aLeafletFiles) {
        FILE *fp = OpenInputFile((strLeafletFolder + "/" + name).c_str());
        if (!fp) {
            LogFormat("Place pages: no maps, the map library is missing (%s/%s %s; Debian's "
                      "package libjs-leaflet installs it): the coordinates are shown as text.",
                      strLeafletFolder.c_str(), name,
                      errno == ENOENT ? "is not there" : strFileError(errno));
            return RC_OK;
        }
        fclose(fp);
    }
    // html/leaflet: the folder the library's script lies in, as its page kind names it.
    std::string folder = pathname(nullptr, strPagePath(PageOf(kPageLeafletScript)).c_str());
    folder.resize(folder.rfind('/'));
    MakeSiteFolder(folder.c_str()); // one there already is no error; a failed one fails the files
    MakeSiteFolder((folder + "/images").c_str());
    // One file in memory at a time.
    for (const char *name : aLeafletFiles) {
        if (!ReadInstalled(strLeafletFolder + "/" + name, &data, &why)) {
            LogError("Unable to copy the map library: %s.", why.c_str());
            return RC_OUTPUT_NOT_CREATED;
        }
        // The site's copy of the stylesheet ends with Kinloom's rules for its maps.
        const EmbeddedAsset *rules = FindAsset("map.css");
        if (rules && strcmp(name, "leaflet.css") == 0)
            data += "\n" + std::string(rules->text, rules->length);
        int16_t rc = CommitSiteFile((folder + "/" + name).c_str(), data, 0, 0, "MAP");
        if (rc != RC_OK) return rc;
    }
    const EmbeddedAsset *script = FindAsset(aPageKinds[kPageMapScript].prefix);
    if (!script) return RC_OK;
    int16_t rc = CommitSiteFile(pathname(nullptr, strPagePath(PageOf(kPageMapScript)).c_str()),
                                std::string(script->text, script->length), 0, 0, "SCRIPT");
    *pfMaps = rc == RC_OK;
    return rc;
}
