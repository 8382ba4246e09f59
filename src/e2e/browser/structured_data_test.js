// What search engines read of a site with SITEURL, through the real program on
// the search fixture with the living kept private: every JSON-LD block of the
// family group and individual pages parses as JSON and describes its people as
// schema.org Persons with their dates, places and relatives; the canonical link
// of the search page; and nothing of the living man (Robert James Kennedy, born
// 1988 in Dublin) in a block, the sitemap, robots.txt or the search index.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const secrets = ['Robert', 'robert', 'James', 'james', '1988', 'Dublin'];

function blocksOf(html) {
    const blocks = [];
    const re = /<SCRIPT TYPE="application\/ld\+json">([\s\S]*?)<\/SCRIPT>/g;
    for (let m; (m = re.exec(html));) blocks.push(m[1]);
    return blocks;
}

h.run(async () => {
    const dir = h.scratch('structured');
    try {
        fs.copyFileSync(path.join(h.sourceDir, 'testdata/search/search_tree.ged'),
            path.join(dir, 'search_tree.ged'));
        fs.writeFileSync(path.join(dir, 'kinloom.cfg'),
            'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=search_tree.ged\n');
        const base = 'https://tree.example.org/smith/';
        const run = h.runKinloom(dir, { SEARCH: 'Y', PRIVACY: 'Y', SITEURL: base });
        assert.equal(run.status, 0, run.output);
        const html = path.join(dir, 'html');

        const people = new Map();
        let blocks = 0;
        for (const page of h.filesBelow(html, ['.htm'])) {
            const text = fs.readFileSync(page, 'latin1');
            for (const block of blocksOf(text)) {
                ++blocks;
                for (const secret of secrets) assert.ok(!block.includes(secret), `${secret} in ${page}`);
                const data = JSON.parse(block); // throws on anything but JSON
                assert.equal(data['@context'], 'https://schema.org');
                for (const p of data['@graph']) {
                    assert.equal(p['@type'], 'Person');
                    assert.ok(p.url.startsWith(base), p.url);
                    people.set(p.name, p);
                }
            }
        }
        assert.ok(blocks >= 4, `${blocks} blocks`);
        const john = people.get('John Smith');
        assert.equal(john.birthDate, '1850-03-12');
        assert.deepEqual(john.birthPlace, { '@type': 'Place', name: 'Boston, Massachusetts' });
        assert.equal(john.deathDate, '1920');
        assert.deepEqual(john.children.map((c) => c.name), ['Hans Peter M\u00fcller']);
        assert.equal(john.children[0].url, base + 'fam00002.htm');
        assert.deepEqual(john.spouse.map((c) => c.name), ['Anna Meyer']);
        assert.equal(people.get('Anna Meyer').birthDate, undefined, 'ABT 1846 is no exact date');
        assert.deepEqual(people.get('Hans Peter M\u00fcller').parent.map((c) => c.name),
            ['John Smith', 'Anna Meyer']);
        const theodora = people.get('Theodora Kennedy');
        assert.equal(theodora.spouse, undefined, 'her living husband is not named');
        assert.ok(![...people.keys()].some((n) => /Living/.test(n)));

        const search = fs.readFileSync(path.join(html, 'search.htm'), 'latin1');
        assert.match(search, new RegExp(`<link rel="canonical" href="${base}search.htm">`));
        for (const file of ['sitemap.xml', 'robots.txt', ...h.filesBelow(path.join(html, 'search'), ['.js'])
            .map((f) => path.relative(html, f))]) {
            const text = fs.readFileSync(path.join(html, file), 'latin1');
            for (const secret of secrets) assert.ok(!text.includes(secret), `${secret} in ${file}`);
        }
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
});
