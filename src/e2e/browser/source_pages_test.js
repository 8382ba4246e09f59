// The source and repository pages of a modern site through the real program on
// the whole citations fixture (SOURCEPAGES=Y, with facts and pictures): the
// sources index, every source and repository page and the family page that
// cites them pass the HTML checker; at a phone's width the index, a source page
// and a repository page scroll nothing sideways and axe-core finds no
// violation; the way from the index to a source, on to its repository and back
// to the family that cites it follows the links.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

h.run(async () => {
    const dir = h.scratch('sources');
    const root = path.join(__dirname, '../../..');
    fs.copyFileSync(path.join(root, 'testdata/citations/whole.ged'), path.join(dir, 'whole.ged'));
    for (const name of ['wedding.jpg', 'register.jpg'])
        fs.copyFileSync(path.join(root, 'examples/sand1.jpg'), path.join(dir, name));
    fs.writeFileSync(path.join(dir, 'kinloom.cfg'),
        'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=whole.ged\n');
    const run = h.runKinloom(dir, {
        MODERN: 'Y', SOURCES: 'Y', SOURCEPAGES: 'Y', FACTS: 'Y', PHOTOS: 'Y', NOTES: 'Y',
    });
    assert.equal(run.status, 0, run.output);
    const site = path.join(dir, 'html');
    const index = path.join(site, 'sources.htm');
    const sources = h.filesBelow(path.join(site, 'src'), ['.htm']);
    const repositories = h.filesBelow(path.join(site, 'rep'), ['.htm']);
    assert.equal(sources.length, 4, sources.join(' '));
    assert.equal(repositories.length, 3, repositories.join(' '));
    const family = path.join(site, 'fam/000/fam000001.htm');
    assert.deepEqual(h.vnu([index, ...sources, ...repositories, family]), []);

    const browser = await h.launch();
    try {
        const page = await h.open(browser, 'file://' + path.resolve(index), 400);
        const check = async (what) => {
            assert.deepEqual(await h.overflow(page), [], `${what} scrolls nothing sideways`);
            assert.deepEqual(await h.axe(page), [], what);
        };
        const follow = async (text) => {
            const href = await page.$$eval('main a', (as, t) =>
                (as.find((a) => a.textContent === t) || {}).href, text);
            assert.ok(href, `a link ${text}`);
            await page.goto(href);
        };
        await check('the sources index');
        await follow('Leeds parish registers');
        assert.equal(await page.$eval('h1', (e) => e.textContent), 'Leeds parish registers');
        await h.screenshot(page, 'source-page-400');
        await check('a source page');
        await follow('West Yorkshire Archive');
        assert.equal(await page.$eval('h1', (e) => e.textContent), 'West Yorkshire Archive');
        assert.equal(await page.$eval('address a', (a) => a.getAttribute('href')),
            'https://example.org/archives?a=1&b=2');
        await check('a repository page');
        await follow('Leeds parish registers');
        await follow('Dr. John Miller, Jr./Ann Clark');
        assert.match(await page.title(), /Dr\. John Miller, Jr\. and Ann Clark/);
        await check('the family page');
    } finally {
        await browser.close();
    }
});
