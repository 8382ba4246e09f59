// The example as a visitor sees it with MODERN=Y and every option on: on every
// page axe-core finds no violation and the Nu Html Checker no error; at 400
// pixels no page scrolls sideways and no text runs out of its box; screenshots
// at 1280 and 400 pixels of the home, a family, a names and a chart page go to
// build/e2e-artifacts/ to be looked at.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const everyOption = {
    MODERN: 'Y', NOTES: 'Y', SOURCES: 'Y', PHOTOS: 'Y', SUBDIRS: 'Y', PEDIGREEALL: 'Y',
    SOUNDEX: 'Y', UCSURNAME: 'Y', DROPLINKS: 'Y', PRIVACY: 'Y', FACTS: 'Y',
};

// The pages written in the modern frame, by kind: the folder below html they
// lie in ('' for the top of the site).
const kinds = [
    { kind: 'home', match: (rel) => rel === 'index.html' },
    { kind: 'surnames', match: (rel) => /^surnames\.htm$/.test(rel) },
    { kind: 'names', match: (rel) => /^names\d+\.htm$/.test(rel) },
    { kind: 'family', match: (rel) => /^fam\/\d{3}\/fam\d{6}\.htm$/.test(rel) },
    { kind: 'individual', match: (rel) => /^ind\/\d{3}\/ind\d{6}\.htm$/.test(rel) },
    { kind: 'photo', match: (rel) => /^pho\/\d{3}\/pho\d{6}\.htm$/.test(rel) },
    { kind: 'chart', match: (rel) => /^ped\/\d{3}\/ped\d{6}\.htm$/.test(rel) },
];

const shots = [
    ['home', 'index.html'],
    ['family', 'fam/000/fam000010.htm'],
    ['names', 'names1.htm'],
    ['chart', 'ped/000/ped000047.htm'],
];

h.run(async () => {
    const dir = h.scratch('modern');
    const work = path.join(dir, 'work');
    h.copyFolder(path.join(h.sourceDir, 'examples'), work);
    const run = h.runKinloom(work, everyOption);
    assert.equal(run.status, 0, run.output);
    const site = path.join(work, 'html');
    const pages = h.filesBelow(site, ['.htm', '.html']).map((f) => path.relative(site, f));
    const checked = [];
    for (const k of kinds) {
        const of = pages.filter(k.match);
        assert.ok(of.length > 0, `no ${k.kind} page in ${pages.join(' ')}`);
        checked.push(...of);
    }
    // The example's notes are short: each is read on its owner's page, none has one of its own.
    assert.ok(!pages.some((rel) => /^nt[if]\//.test(rel)), 'a short note has a page of its own');
    const walter = fs.readFileSync(path.join(site, 'fam/000/fam000010.htm'), 'utf8');
    assert.match(walter, /<div class="note">\n[^<]*print shop on Queen Street/);
    // Each page carries the modern frame. The photo pages show their thumbnails
    // with a text for those who cannot see them.
    const photo = fs.readFileSync(path.join(site, 'pho/000/pho000006.htm'), 'utf8');
    assert.match(photo, /<img src="[^"]*thumbs\/walter_1910\.jpg" width="\d+" height="\d+" alt="[^"]+" loading="lazy">/);
    for (const rel of checked) {
        const html = fs.readFileSync(path.join(site, rel), 'utf8');
        assert.ok(html.startsWith('<!DOCTYPE html>\n<html lang="en">'), rel);
        if (!rel.startsWith('ped/'))
            assert.ok(!/<pre/i.test(html), `${rel} holds a preformatted block`);
    }

    const errors = h.vnu(checked.map((rel) => path.join(site, rel)));
    assert.deepEqual(errors, [], errors.join('\n'));

    const browser = await h.launch();
    try {
        const problems = [];
        for (const rel of checked) {
            const page = await h.open(browser, path.join(site, rel), 400);
            for (const v of await h.axe(page)) problems.push(`${rel}: ${v}`);
            for (const o of await h.overflow(page)) problems.push(`${rel} at 400 px: ${o}`);
            await page.close();
        }
        assert.deepEqual(problems, [], problems.join('\n'));
        for (const [name, rel] of shots) {
            assert.ok(checked.includes(rel), `${rel} is no page of the site`);
            for (const width of [1280, 400]) {
                const page = await h.open(browser, path.join(site, rel), width);
                assert.ok(fs.statSync(await h.screenshot(page, `modern-${name}-${width}`)).size > 0);
                await page.close();
            }
        }
    } finally {
        await browser.close();
        fs.rmSync(dir, { recursive: true, force: true });
    }
});
