// The example as a visitor sees it with MODERN=Y and every option on, and the
// citations fixture (sources, repositories, pictures) and one of long notes so
// too: on every page of the three, axe-core (with the 24-pixel tap targets of
// WCAG 2.2) finds no violation and the Nu Html Checker no error; at 400 pixels no page scrolls sideways and
// no text runs out of its box; screenshots at 1280 and 400 pixels of the first
// page of each kind go to build/e2e-artifacts/ to be looked at.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const everyOption = {
    MODERN: 'Y', NOTES: 'Y', SOURCES: 'Y', PHOTOS: 'Y', SUBDIRS: 'Y', PEDIGREEALL: 'Y',
    SOUNDEX: 'Y', UCSURNAME: 'Y', DROPLINKS: 'Y', PRIVACY: 'Y', FACTS: 'Y', SEARCH: 'Y',
    DESCENDANTS: 'Y', SOURCEPAGES: 'Y', PLACES: 'Y', SITEURL: 'https://example.org/tree/',
};

// The kind of a page of a modern site, by its path below html: the folder of
// its kind, or its own name at the top.
function kindOf(rel) {
    const folder = /^([a-z]+)\/\d{3}\//.exec(rel);
    if (folder) return folder[1];
    return rel.replace(/\d*\.html?$/, '');
}

const axeOptions = { rules: { 'target-size': { enabled: true } } };

// Every page of one built site through vnu, axe and the 400-pixel check; the
// first of each kind screenshot. Returns the kinds seen.
async function checkEveryPage(browser, site, name, problems) {
    const pages = h.filesBelow(site, ['.htm', '.html']).map((f) => path.relative(site, f));
    for (const rel of pages) {
        const html = fs.readFileSync(path.join(site, rel), 'utf8');
        if (!html.startsWith('<!DOCTYPE html>\n<html lang="en">')) problems.push(`${rel}: not modern`);
        if (!rel.startsWith('ped/') && /<pre/i.test(html)) problems.push(`${rel}: a preformatted block`);
        if (/<style|\sstyle=/i.test(html)) problems.push(`${rel}: a style of its own`);
        for (const part of ['<link rel="canonical"', '<meta name="description"', 'rel="icon"'])
            if (!html.includes(part)) problems.push(`${rel}: no ${part}`);
    }
    for (const e of h.vnu(pages.map((rel) => path.join(site, rel)))) problems.push(e);
    const kinds = new Map();
    for (const rel of pages) {
        const page = await h.open(browser, path.join(site, rel), 400);
        for (const v of await h.axe(page, axeOptions)) problems.push(`${name} ${rel}: ${v}`);
        for (const o of await h.overflow(page)) problems.push(`${name} ${rel} at 400 px: ${o}`);
        const kind = kindOf(rel);
        if (!kinds.has(kind)) {
            kinds.set(kind, rel);
            await h.screenshot(page, `modern-${name}-${kind}-400`);
            await page.setViewport({ width: 1280, height: 900 });
            await h.screenshot(page, `modern-${name}-${kind}-1280`);
        }
        await page.close();
    }
    return kinds;
}

h.run(async () => {
    const dir = h.scratch('modern');
    const work = path.join(dir, 'work');
    h.copyFolder(path.join(h.sourceDir, 'examples'), work);
    const run = h.runKinloom(work, everyOption);
    assert.equal(run.status, 0, run.output);
    const site = path.join(work, 'html');
    const pages = h.filesBelow(site, ['.htm', '.html']).map((f) => path.relative(site, f));
    // A short note is read on its owner's page; only a long one (here the shared
    // notes of John and Rose) has a page of its own.
    for (const rel of pages.filter((r) => /^nt[if]\//.test(r))) {
        const html = fs.readFileSync(path.join(site, rel), 'utf8');
        const note = /<div class="note">\n([\s\S]*?)\n<\/div>/.exec(html);
        assert.ok(note && note[1].replace(/<[^>]*>|\n/g, '').length > 300, `${rel} holds a short note`);
    }
    const walter = fs.readFileSync(path.join(site, 'fam/000/fam000010.htm'), 'utf8');
    assert.match(walter, /<div class="note">\n[^<]*print shop on Queen Street/);
    // The photo pages show their thumbnails with a text for those who cannot see them.
    const photo = fs.readFileSync(path.join(site, 'pho/000/pho000006.htm'), 'utf8');
    assert.match(photo, /<img src="[^"]*thumbs\/walter_1910\.jpg" width="\d+" height="\d+" alt="[^"]+" loading="lazy">/);

    // The citations fixture: notes with pages of their own, repositories, pictures.
    const whole = path.join(dir, 'whole');
    h.copyFolder(path.join(h.sourceDir, 'testdata/citations'), whole);
    for (const picture of ['wedding.jpg', 'register.jpg'])
        fs.copyFileSync(path.join(h.sourceDir, 'examples/sand1.jpg'), path.join(whole, picture));
    fs.writeFileSync(path.join(whole, 'kinloom.cfg'),
        'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=whole.ged\n');
    const wholeRun = h.runKinloom(whole, everyOption);
    assert.equal(wholeRun.status, 0, wholeRun.output);

    // Notes too long for their owner's page have pages of their own.
    const notes = path.join(dir, 'notes');
    fs.mkdirSync(notes);
    fs.copyFileSync(path.join(h.sourceDir, 'testdata/modern/long_notes.ged'),
        path.join(notes, 'long_notes.ged'));
    fs.writeFileSync(path.join(notes, 'kinloom.cfg'),
        'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=long_notes.ged\n');
    const notesRun = h.runKinloom(notes, everyOption);
    assert.equal(notesRun.status, 0, notesRun.output);

    const browser = await h.launch();
    try {
        const problems = [];
        const kinds = await checkEveryPage(browser, site, 'example', problems);
        const fixtureKinds = await checkEveryPage(browser, path.join(whole, 'html'), 'whole', problems);
        assert.deepEqual(problems, [], problems.join('\n'));
        const noteKinds = await checkEveryPage(browser, path.join(notes, 'html'), 'notes', problems);
        assert.deepEqual(problems, [], problems.join('\n'));
        const seen = [...new Set([...kinds.keys(), ...fixtureKinds.keys(), ...noteKinds.keys()])].sort();
        for (const kind of ['des', 'fam', 'index', 'ind', 'names', 'ntf', 'nti', 'ped', 'pho', 'places',
            'plc', 'rep', 'search', 'sources', 'src', 'surnames'])
            assert.ok(seen.includes(kind), `no page of the kind ${kind}: ${seen.join(' ')}`);
    } finally {
        await browser.close();
        fs.rmSync(dir, { recursive: true, force: true });
    }
});
