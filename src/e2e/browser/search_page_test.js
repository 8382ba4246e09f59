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
            await openFirstResult(p2, 'john smi', /Smith/);
            await p2.close();
            fs.rmSync(other, { recursive: true, force: true });
        }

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
