// The search page through the real program: the fixture tree converted with
// SEARCH=Y and opened from the folder (file://) in headless Chromium, where the
// index must load without fetch. Typing finds people by folded names in any
// order, by Soundex and by year; nonsense says that no one matches; axe finds
// nothing on the page; without JavaScript the page says so and links the names.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

// The names listed after typing `text`, once the status line has answered.
async function resultsFor(page, text) {
    await page.click('#search-box', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type('#search-box', text);
    await page.waitForFunction(() => {
        const s = document.getElementById('search-status').textContent;
        return /found|No one matches/.test(s);
    }, { timeout: 5000 });
    return page.evaluate(() => ({
        status: document.getElementById('search-status').textContent,
        names: [...document.querySelectorAll('#search-results li a')].map((a) => a.textContent),
        links: [...document.querySelectorAll('#search-results li a')].map((a) => a.href),
    }));
}

// Types `text`, clicks the first result and waits for the page it opens: a file
// of the site whose heading or title names the person.
async function openFirstResult(page, text, name) {
    const got = await resultsFor(page, text);
    assert.ok(got.links.length > 0, `${text}: ${got.status}`);
    await Promise.all([page.waitForNavigation({ timeout: 5000 }), page.click('#search-results li a')]);
    const url = page.url();
    assert.ok(url.startsWith('file://') && fs.existsSync(new URL(url)), url);
    assert.equal(url, got.links[0]);
    const shown = await page.evaluate(() => document.title + ' ' + document.body.innerText);
    assert.match(shown, name, url);
}


// The search box in the header of a modern page other than the search page
// opens the search page with the words typed (from file://), which lists them.
async function searchFromTheHeader(browser, site) {
    const family = h.filesBelow(site, ['.htm']).find((f) => /fam[0-9]+\.htm$/.test(f));
    assert.ok(family, 'a family page');
    const page = await h.open(browser, family, 400);
    assert.deepEqual(await h.axe(page), []);
    await page.type('header form.search input[name="q"]', 'john smi');
    await Promise.all([page.waitForNavigation({ timeout: 5000 }), page.keyboard.press('Enter')]);
    const url = new URL(page.url());
    assert.equal(url.protocol, 'file:');
    assert.equal(path.basename(url.pathname), 'search.htm');
    assert.equal(url.searchParams.get('q'), 'john smi');
    await page.waitForFunction(() => /found/.test(document.getElementById('search-status').textContent),
        { timeout: 5000 });
    const got = await page.evaluate(() => ({
        box: document.getElementById('search-box').value,
        names: [...document.querySelectorAll('#search-results li a')].map((a) => a.textContent),
    }));
    assert.deepEqual(got, { box: 'john smi', names: ['Smith, John'] });
    await page.close();
}

// A tree large enough for several shards of each index: every person a given
// name, a middle name and one of the surnames below ("van Buren" a surname of
// two words), with years that follow from their number.
const kSurnames = ['Smith', 'Smyth', 'Jones', 'van Buren', 'de la Cruz', 'Taylor', 'Brown',
    'Williams', 'Wilson', 'Johnson', 'Miller', 'Moore', 'Clark', 'Lewis', 'Walker', 'Hall'];
const kGiven = ['William', 'Mary', 'John', 'Anne', 'Thomas', 'Elizabeth', 'James', 'Sarah',
    'George', 'Margaret', 'Henry', 'Jane', 'Robert', 'Alice', 'Richard', 'Emma', 'Edward'];
function generatedPeople(n) {
    const people = [];
    for (let k = 1; k <= n; ++k) {
        const birth = 1700 + (k * 37) % 200;
        people.push({ id: k, given: kGiven[k % kGiven.length],
            middle: kGiven[(k * 7 + 3) % kGiven.length], surname: kSurnames[(k * 5) % kSurnames.length],
            birth, death: birth + 40 + (k % 30) });
    }
    return people;
}
function generatedGedcom(people) {
    let ged = '0 HEAD\n1 CHAR UTF-8\n';
    for (const p of people)
        ged += `0 @I${p.id}@ INDI\n1 NAME ${p.given} ${p.middle} /${p.surname}/\n` +
            `1 BIRT\n2 DATE ${p.birth}\n2 PLAC Town ${p.id % 50}\n1 DEAT\n2 DATE ${p.death}\n`;
    return ged + '0 TRLR\n';
}

// The people found for `text` on a page of its own, and the index files it loaded.
async function countFor(browser, searchPage, text) {
    const page = await h.open(browser, searchPage, 400);
    const got = await resultsFor(page, text);
    const loaded = await page.evaluate(() => [...document.querySelectorAll('script[src]')]
        .map((s) => s.getAttribute('src')).filter((src) => /^search\/[sw][0-9]+\.js$/.test(src)));
    await page.close();
    const m = /^([0-9]+) (person|people) found/.exec(got.status);
    return { count: m ? Number(m[1]) : 0, loaded, status: got.status, links: got.links };
}

h.run(async () => {
    const dir = h.scratch('search');
    fs.copyFileSync(path.join(h.sourceDir, 'testdata/search/search_tree.ged'),
        path.join(dir, 'search_tree.ged'));
    fs.writeFileSync(path.join(dir, 'kinloom.cfg'),
        'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=search_tree.ged\n');
    const run = h.runKinloom(dir, { SEARCH: 'Y', PRIVACY: 'Y' });
    assert.equal(run.status, 0, run.output);
    const searchPage = path.join(dir, 'html', 'search.htm');

    // Robert James Kennedy, born 1988 in Dublin, is living: the index has him
    // by his surname only.
    const index = h.filesBelow(path.join(dir, 'html', 'search'), ['.js']);
    assert.ok(index.length >= 2, index.join(' '));
    for (const file of index) {
        const text = fs.readFileSync(file, 'latin1');
        for (const secret of ['Robert', 'robert', 'James', 'james', '1988', 'Dublin'])
            assert.ok(!text.includes(secret), `${secret} in ${file}`);
    }
    const all = index.map((f) => fs.readFileSync(f, 'latin1')).join('');
    assert.match(all, /"Kennedy, Living","",0,0,/);

    const browser = await h.launch();
    try {
        const page = await h.open(browser, searchPage, 400);
        const cases = [
            ['muller', ['M\u00fcller, Hans Peter']],
            ['M\u00dcLLER', ['M\u00fcller, Hans Peter']],
            ['john smi', ['Smith, John']],
            ['smi', ['Smith, John', 'Smithson, Mary']],
            ['peter hans', ['M\u00fcller, Hans Peter']],
            ['~meier', ['Maier, Eva', 'Meyer, Anna']],
            ['ostergaard', ['\u00d8stergaard, S\u00f8ren']],
            ['strauss', ['Strau\u00df, Ludwig']],
            // Born 1846 to 1854; 1845 and 1855 are five years away.
            ['1850', ['Meyer, Anna', 'M\u00fcller, Hans Peter', 'Smith, John']],
            ['kennedy', ['Kennedy, Theodora', 'Kennedy, Living']],
            ['robert', []],
        ];
        for (const [text, names] of cases) {
            const got = await resultsFor(page, text);
            assert.deepEqual(got.names.slice().sort(), names.slice().sort(), `${text}: ${got.status}`);
            assert.match(got.status, names.length ? new RegExp(`^${names.length} (person|people) found`) : /^No one/);
        }
        const smith = await resultsFor(page, 'smith');
        assert.deepEqual(smith.names, ['Smith, John', 'Smithson, Mary'], 'exact surname first');
        for (const link of smith.links) assert.ok(fs.existsSync(new URL(link)), link);
        const nonsense = await resultsFor(page, 'xqzzyv');
        assert.equal(nonsense.status, 'No one matches \u201cxqzzyv\u201d.');
        await h.screenshot(page, 'search-page-400');
        assert.deepEqual(await h.axe(page), []);
        assert.deepEqual(await h.overflow(page), []);

        // Following a result opens the person's page, in either frame and with
        // the pages in folders: the classic site here, then a modern one.
        await openFirstResult(page, 'john smi', /Smith/);
        for (const sets of [{ MODERN: 'Y', SUBDIRS: 'Y' }, { MODERN: 'Y', SUBDIRS: 'N' },
            { MODERN: 'N', SUBDIRS: 'Y' }]) {
            const other = h.scratch('search-' + sets.MODERN + sets.SUBDIRS);
            for (const f of ['search_tree.ged', 'kinloom.cfg'])
                fs.copyFileSync(path.join(dir, f), path.join(other, f));
            const built = h.runKinloom(other, { SEARCH: 'Y', PRIVACY: 'Y', ...sets });
            assert.equal(built.status, 0, built.output);
            const p2 = await h.open(browser, path.join(other, 'html', 'search.htm'), 400);
            if (sets.MODERN === 'Y') {
                assert.deepEqual(await h.axe(p2), []);
                assert.deepEqual(await h.overflow(p2), []);
            }
            await openFirstResult(p2, 'john smi', /Smith/);
            await p2.close();
            if (sets.MODERN === 'Y') await searchFromTheHeader(browser, path.join(other, 'html'));
            fs.rmSync(other, { recursive: true, force: true });
        }

        // A given name, a word of a surname of two, a surname with a year and a
        // Soundex code each find every matching person of a tree of many shards,
        // loading at most two shards of the index.
        const big = h.scratch('search-big');
        const people = generatedPeople(6000);
        fs.writeFileSync(path.join(big, 'big.ged'), generatedGedcom(people));
        fs.writeFileSync(path.join(big, 'kinloom.cfg'),
            'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=big.ged\n');
        const bigRun = h.runKinloom(big, { SEARCH: 'Y', MODERN: 'Y' });
        assert.equal(bigRun.status, 0, bigRun.output);
        const shardFiles = fs.readdirSync(path.join(big, 'html', 'search'));
        assert.ok(shardFiles.filter((f) => /^w[0-9]+\.js$/.test(f)).length >= 4, shardFiles.join(' '));
        const bigPage = path.join(big, 'html', 'search.htm');
        const has = (p, word) => [p.given, p.middle, ...p.surname.split(' ')]
            .some((w) => w.toLowerCase().startsWith(word));
        const near = (p, year) => Math.abs(p.birth - year) < 5 || Math.abs(p.death - year) < 5;
        const queries = [
            ['william', (p) => has(p, 'william')],
            ['buren', (p) => p.surname === 'van Buren'],
            ['van buren', (p) => p.surname === 'van Buren'],
            ['de la cruz', (p) => p.surname === 'de la Cruz'],
            ['jones 1850', (p) => p.surname === 'Jones' && near(p, 1850)],
            ['~smith', (p) => p.surname === 'Smith' || p.surname === 'Smyth'],
            ['emma wal', (p) => has(p, 'emma') && has(p, 'wal')],
        ];
        for (const [text, want] of queries) {
            const got = await countFor(browser, bigPage, text);
            assert.equal(got.count, people.filter(want).length, `${text}: ${got.status}`);
            assert.ok(got.loaded.length <= 2, `${text}: ${got.loaded.join(' ')}`);
            for (const link of got.links.slice(0, 20)) assert.ok(fs.existsSync(new URL(link)), link);
        }
        fs.rmSync(big, { recursive: true, force: true });

        const plain = await browser.newPage();
        await plain.setJavaScriptEnabled(false);
        await plain.goto('file://' + searchPage);
        const text = await plain.evaluate(() => document.body.innerText);
        assert.match(text, /needs JavaScript/);
        assert.ok(await plain.$('noscript a[href="surnames.htm"]') !== null ||
            /surnames page/.test(text), 'points to the names pages');
    } finally {
        await browser.close();
        fs.rmSync(dir, { recursive: true, force: true });
    }
});
