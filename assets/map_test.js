// The map script's rules under Node: which places of the page's data stand on
// the map, how the map first shows them, that a place's name is only ever text,
// and what it asks of the map library (a stand-in that notes the calls).
"use strict";
const assert = require("assert");
const m = require("./map.js");

function check(name, fn) {
    try {
        fn();
    } catch (e) {
        console.error("FAIL " + name + "\n" + e.stack);
        process.exitCode = 1;
        return;
    }
    console.log("ok " + name);
}

check("only places with a name and coordinates on the globe", () => {
    const data = JSON.stringify([
        { name: "Boston", href: "plc/1.htm", lat: 42.3, lon: -71.1 },
        { name: "No longitude", lat: 1 },
        { name: "Text", lat: "42.3", lon: "-71.1" },
        { name: "Past the pole", lat: 90.5, lon: 0 },
        { name: "Past the date line", lat: 0, lon: -180.01 },
        { lat: 1, lon: 1 },
        null,
        { name: "Pole", lat: -90, lon: 180 },
    ]);
    assert.deepStrictEqual(m.places(data).map((p) => p.name), ["Boston", "Pole"]);
    assert.deepStrictEqual(m.places("not json"), []);
    assert.deepStrictEqual(m.places("{\"name\":\"x\"}"), []);
    assert.deepStrictEqual(m.places(""), []);
});

check("one place at a town's scale, several all in view", () => {
    assert.deepStrictEqual(m.view([{ lat: 51.2, lon: 0.9 }]), { center: [51.2, 0.9], zoom: 11 });
    assert.deepStrictEqual(m.view([{ lat: 51.2, lon: 0.9 }, { lat: 52.5, lon: -1.465 },
        { lat: 51.75, lon: 0.47 }]), { bounds: [[51.2, -1.465], [52.5, 0.9]] });
});

// A document just large enough for the script: elements by id, and elements made.
function fakeDocument(byId) {
    return {
        getElementById: (id) => byId[id] || null,
        createElement: (tag) => ({
            tag, attributes: {}, textContent: "",
            setAttribute(k, v) { this.attributes[k] = v; },
        }),
    };
}

check("a name in a popup is text, never markup", () => {
    const doc = fakeDocument({});
    const a = m.popup(doc, { name: "<img src=x onerror=alert(1)>", href: "plc/1.htm" });
    assert.strictEqual(a.tag, "a");
    assert.strictEqual(a.textContent, "<img src=x onerror=alert(1)>");
    assert.deepStrictEqual(a.attributes, { href: "plc/1.htm" });
    assert.strictEqual(m.popup(doc, { name: "Here" }).tag, "span");
});

// The map library's stand-in: notes what the script asks of it.
function fakeLibrary() {
    const calls = [];
    const layer = (kind, args) => ({
        addTo() { calls.push([kind].concat(args)); return this; },
        bindPopup(node) { calls.push(["popup", node.textContent]); return this; },
    });
    const L = {
        map(box, options) {
            calls.push(["map", box.id, options.preferCanvas]);
            return {
                fitBounds: (b) => calls.push(["fitBounds", b]),
                setView: (c, z) => calls.push(["setView", c, z]),
            };
        },
        tileLayer: (url, o) => layer("tiles", [url, o.attribution]),
        marker: (at, o) => layer("marker", [at, o.alt]),
        circleMarker: (at) => layer("circle", [at]),
    };
    return { L, calls };
}

check("a place page: its marker, the tiles and their attribution", () => {
    const { L, calls } = fakeLibrary();
    const doc = fakeDocument({
        "place-map": { id: "place-map" },
        "map-places": { textContent: "[{\"name\":\"Dover, Kent, England\",\"lat\":51.1279,\"lon\":1.3134}]" },
    });
    assert.ok(m.draw(L, doc));
    assert.deepStrictEqual(calls[0], ["map", "place-map", false]);
    assert.strictEqual(calls[1][0], "tiles");
    assert.strictEqual(calls[1][1], "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    assert.match(calls[1][2], /OpenStreetMap<\/a> contributors/);
    assert.deepStrictEqual(calls.slice(2), [["marker", [51.1279, 1.3134], "Dover, Kent, England"],
        ["setView", [51.1279, 1.3134], 11]]);
});

check("the index: each place linking its page; many as circles", () => {
    const list = [];
    for (let k = 0; k < 201; ++k) list.push({ name: "P" + k, href: "plc/" + k + ".htm", lat: k / 10, lon: -k / 10 });
    const { L, calls } = fakeLibrary();
    const doc = fakeDocument({ "place-map": { id: "place-map" }, "map-places": { textContent: JSON.stringify(list) } });
    m.draw(L, doc);
    assert.deepStrictEqual(calls[0], ["map", "place-map", true]);
    assert.strictEqual(calls.filter((c) => c[0] === "circle").length, 201);
    assert.deepStrictEqual(calls.filter((c) => c[0] === "popup").map((c) => c[1]).slice(0, 2), ["P0", "P1"]);
    assert.deepStrictEqual(calls[calls.length - 1], ["fitBounds", [[0, -20], [20, 0]]]);
});

check("nothing drawn without the library, the box or places", () => {
    const { L, calls } = fakeLibrary();
    const box = { id: "place-map" };
    assert.strictEqual(m.draw(undefined, fakeDocument({ "place-map": box, "map-places": { textContent: "[]" } })), null);
    assert.strictEqual(m.draw(L, fakeDocument({ "map-places": { textContent: "[{\"name\":\"x\",\"lat\":1,\"lon\":1}]" } })), null);
    assert.strictEqual(m.draw(L, fakeDocument({ "place-map": box, "map-places": { textContent: "[]" } })), null);
    assert.deepStrictEqual(calls, []);
});
