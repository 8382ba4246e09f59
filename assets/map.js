// The map of a place page or of the places index: the places of the page, given
// as data in the page (the element #map-places: a list of their names, the
// addresses of their pages, latitudes and longitudes), put on a map of
// OpenStreetMap's tiles with the map library the site carries (leaflet/). A
// place page shows its one place; the index shows every place with coordinates,
// each linking its page. Without the library nothing is drawn, and without a
// network the map has no tiles; the coordinates stand as text on the page in
// either case. The rules are exported for the tests under Node.
(function (root) {
    "use strict";

    var TILES = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
    var ATTRIBUTION = "&copy; <a href=\"https://www.openstreetmap.org/copyright\">" +
        "OpenStreetMap</a> contributors";
    // Above this many places the markers are drawn as small circles, which cost
    // one shape each instead of two pictures.
    var MANY = 200;

    // The places of the data that can stand on a map, each once as given.
    function places(text) {
        var list;
        try {
            list = JSON.parse(text);
        } catch (e) {
            return [];
        }
        if (!Array.isArray(list)) return [];
        return list.filter(function (p) {
            return p && typeof p.name === "string" && typeof p.lat === "number" &&
                typeof p.lon === "number" && isFinite(p.lat) && isFinite(p.lon) &&
                Math.abs(p.lat) <= 90 && Math.abs(p.lon) <= 180;
        });
    }

    // How the map first shows its places: one at a town's scale, several so
    // that all are in view.
    function view(list) {
        if (list.length === 1) return { center: [list[0].lat, list[0].lon], zoom: 11 };
        var s = 90, w = 180, n = -90, e = -180;
        list.forEach(function (p) {
            s = Math.min(s, p.lat);
            n = Math.max(n, p.lat);
            w = Math.min(w, p.lon);
            e = Math.max(e, p.lon);
        });
        return { bounds: [[s, w], [n, e]] };
    }

    // A marker's popup: the place's name, linking its page when it has one. Built
    // as elements, so that a name is only ever text.
    function popup(doc, p) {
        var node = doc.createElement(p.href ? "a" : "span");
        node.textContent = p.name;
        if (p.href) node.setAttribute("href", p.href);
        return node;
    }

    function draw(L, doc) {
        var box = doc.getElementById("place-map");
        var data = doc.getElementById("map-places");
        if (!L || !box || !data) return null;
        var list = places(data.textContent);
        if (!list.length) return null;
        var many = list.length > MANY;
        var map = L.map(box, { scrollWheelZoom: false, preferCanvas: many });
        L.tileLayer(TILES, { maxZoom: 19, attribution: ATTRIBUTION }).addTo(map);
        list.forEach(function (p) {
            var at = [p.lat, p.lon];
            var marker = many ? L.circleMarker(at, { radius: 5 }) :
                L.marker(at, { title: p.name, alt: p.name, keyboard: !!p.href });
            marker.addTo(map);
            if (p.href) marker.bindPopup(popup(doc, p));
        });
        var v = view(list);
        if (v.bounds) map.fitBounds(v.bounds, { padding: [40, 40], maxZoom: 11 });
        else map.setView(v.center, v.zoom);
        return map;
    }

    if (typeof module === "object" && module.exports) {
        module.exports = { places: places, view: view, popup: popup, draw: draw };
    } else {
        draw(root.L, root.document);
    }
})(this);
