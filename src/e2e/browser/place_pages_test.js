// The place pages of a modern site through the real program on the places
// fixture (PLACES=Y, the living kept private): a place page and the places
// index at a phone's width scroll nothing sideways, axe-core finds no
// violation in them, the HTML checker no error, and the way from the index
// down to a town and back up to its country follows the links. Without a
// network, a place with coordinates shows them as text and its map (the map
// library the site carries, Debian's libjs-leaflet) with its marker, and the
// index its map of every place with coordinates.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

h.run(async () => {
    const dir = h.scratch('places');
    fs.copyFileSync(path.join(__dirname, '../../../testdata/places/places.ged'),
        path.join(dir, 'places.ged'));
    fs.writeFileSync(path.join(dir, 'kinloom.cfg'),
        'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=places.ged\n');
    const run = h.runKinloom(dir, { MODERN: 'Y', PLACES: 'Y', PRIVACY: 'Y', FACTS: 'Y' });
    assert.equal(run.status, 0, run.output);
    const site = path.join(dir, 'html');
    const index = path.join(site, 'places.htm');
    const places = h.filesBelow(path.join(site, 'plc'), ['.htm']);
    assert.equal(places.length, 6, places.join(' '));
    assert.deepEqual(h.vnu([index, ...places]), []);

    if (!fs.existsSync(path.join(site, 'leaflet', 'leaflet.js'))) {
        if (process.env.KINLOOM_REQUIRE_TOOLS) throw new Error('libjs-leaflet is not installed');
        h.skip('libjs-leaflet is not installed: no maps');
    }
    const browser = await h.launch();
    try {
        // The tiles cannot come: the browser is offline, as a visitor may be.
        const page = await browser.newPage();
        await page.setOfflineMode(true);
        await page.setViewport({ width: 400, height: 900 });
        await page.goto('file://' + path.resolve(index), { waitUntil: 'load' });
        const markers = async () => page.$$eval('#place-map .leaflet-marker-icon',
            (ms) => ms.map((m) => m.getAttribute('alt')));
        assert.deepEqual(await markers(), ['England', 'Newton, Essex, England',
            'Dover, Kent, England', 'Newton, Kent, England'], 'the index maps every place');
        // The attribution the tiles ask for, its links told from its text by more than colour.
        assert.deepEqual(await page.$$eval('.leaflet-control-attribution a', (as) =>
            as.map((a) => [a.textContent, getComputedStyle(a).textDecorationLine])),
        [['Leaflet', 'underline'], ['OpenStreetMap', 'underline']]);
        assert.deepEqual(await h.overflow(page), [], 'the index scrolls nothing sideways');
        assert.deepEqual(await h.axe(page), []);
        // England, then Kent, then the Newton there, whose page links Kent and England.
        const follow = async (text) => {
            const href = await page.$$eval('main a', (as, t) =>
                (as.find((a) => a.textContent === t) || {}).href, text);
            assert.ok(href, `a link ${text}`);
            await page.goto(href);
        };
        await follow('England');
        await follow('Kent');
        await follow('Newton');
        await h.screenshot(page, 'place-page-400');
        assert.equal(await page.$eval('h1', (e) => e.textContent), 'Newton');
        assert.equal(await page.$eval('p.coordinates', (e) => e.textContent), '51.2\u00b0 N, 0.9\u00b0 E');
        assert.deepEqual(await markers(), ['Newton, Kent, England'], 'the town on its map');
        assert.ok(await page.$eval('#place-map', (e) => e.getBoundingClientRect().height > 100),
            'the map has room');
        assert.deepEqual(await page.$$eval('p.place-above a', (as) => as.map((a) => a.textContent)),
            ['Kent', 'England']);
        const events = await page.$$eval('ul.place-events li', (ls) => ls.map((l) => l.textContent));
        assert.deepEqual(events, ['Divorced 1900: John Archer/Mary Baker',
            'Died 1 January 1920: John Archer', 'Buried 5 January 1920: John Archer']);
        assert.deepEqual(await h.overflow(page), [], 'the place page scrolls nothing sideways');
        assert.deepEqual(await h.axe(page), []);
        await follow('John Archer');
        assert.match(await page.title(), /John Archer/);

        // A large index, a page per letter: the bar of letters fits a phone's width.
        const big = h.scratch('places-letters');
        let ged = '0 HEAD\n1 CHAR ANSI\n';
        for (let k = 0; k < 260; ++k) {
            const land = String.fromCharCode(65 + (k % 26)) + 'land ' + k;
            ged += `0 @I${k + 1}@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1800\n2 PLAC Town, ${land}\n`;
        }
        fs.writeFileSync(path.join(big, 'big.ged'), ged + '0 TRLR\n');
        fs.writeFileSync(path.join(big, 'kinloom.cfg'),
            'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=big.ged\n');
        const bigRun = h.runKinloom(big, { MODERN: 'Y', PLACES: 'Y' });
        assert.equal(bigRun.status, 0, bigRun.output);
        const letters = [path.join(big, 'html', 'places.htm'), path.join(big, 'html', 'places13.htm')];
        assert.deepEqual(h.vnu(letters), []);
        for (const file of letters) {
            const p = await h.open(browser, file, 400);
            assert.equal(await p.$$eval('ul.letters li', (ls) => ls.length), 26);
            // The index page lists no place, M's page the ten under M.
            assert.equal(await p.$$eval('ul.places li', (ls) => ls.length),
                file.endsWith('places13.htm') ? 10 : 0);
            assert.deepEqual(await h.overflow(p), [], `${file} scrolls nothing sideways`);
            assert.deepEqual(await h.axe(p), [], file);
        }
    } finally {
        await browser.close();
    }
});
