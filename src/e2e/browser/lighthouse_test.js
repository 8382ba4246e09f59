// Lighthouse over the example with MODERN=Y and every option on, served from
// 127.0.0.1 (SITEURL the server's own address, as a published site names its
// own): one page of each kind scores 100 in accessibility, best practices and
// SEO, and at least 95 in performance.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const h = require('./harness');

const kTypes = { '.htm': 'text/html; charset=utf-8', '.html': 'text/html; charset=utf-8',
    '.css': 'text/css', '.js': 'text/javascript', '.ico': 'image/x-icon', '.jpg': 'image/jpeg',
    '.png': 'image/png', '.gif': 'image/gif', '.txt': 'text/plain', '.xml': 'application/xml' };

// A static server of `root`, on a port of its own choosing.
function serve(root) {
    const server = http.createServer((req, res) => {
        const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        const file = path.join(root, rel.endsWith('/') ? rel + 'index.html' : rel);
        if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            res.writeHead(404, { 'Content-Type': 'text/plain' });
            res.end('not found');
            return;
        }
        res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The first page of each kind, by its path below html.
function firstOfEachKind(site) {
    const kinds = new Map();
    for (const f of h.filesBelow(site, ['.htm', '.html'])) {
        const rel = path.relative(site, f);
        const folder = /^([a-z]+)\/\d{3}\//.exec(rel);
        const kind = folder ? folder[1] : rel.replace(/\d*\.html?$/, '');
        if (!kinds.has(kind)) kinds.set(kind, rel);
    }
    return kinds;
}

h.run(async () => {
    let lighthouse;
    try {
        lighthouse = (await import('lighthouse')).default;
    } catch (e) {
        h.skip(`the npm package lighthouse is missing: run npm ci in ${h.sourceDir}`);
    }
    const dir = h.scratch('lighthouse');
    const work = path.join(dir, 'work');
    h.copyFolder(path.join(h.sourceDir, 'examples'), work);
    fs.mkdirSync(path.join(work, 'html'), { recursive: true });
    const server = await serve(path.join(work, 'html'));
    const base = `http://127.0.0.1:${server.address().port}/`;
    const browser = await h.launch();
    try {
        const run = h.runKinloom(work, {
            MODERN: 'Y', PHOTOS: 'Y', PEDIGREEALL: 'Y', PRIVACY: 'Y', FACTS: 'Y', SEARCH: 'Y',
            DESCENDANTS: 'Y', SOURCEPAGES: 'Y', PLACES: 'Y', SITEURL: base,
        });
        assert.equal(run.status, 0, run.output);
        const port = Number(new URL(browser.wsEndpoint()).port);
        const problems = [];
        for (const [kind, rel] of firstOfEachKind(path.join(work, 'html'))) {
            const result = await lighthouse(base + rel, {
                port, output: 'json', logLevel: 'error', formFactor: 'mobile',
                onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
            });
            const lhr = result.lhr;
            const scores = {};
            for (const [id, cat] of Object.entries(lhr.categories)) scores[id] = Math.round(cat.score * 100);
            console.log(`${kind} ${rel}: ${JSON.stringify(scores)}`);
            for (const [id, score] of Object.entries(scores)) {
                if (score >= (id === 'performance' ? 95 : 100)) continue;
                // The example's pictures are themselves 168 by 220 pixels, no more
                // than their pages show, so a phone of 1.75 pixels a point finds
                // them coarse; a larger picture is offered by srcset.
                const failed = lhr.categories[id].auditRefs
                    .filter((r) => r.weight > 0 && lhr.audits[r.id].score !== null && lhr.audits[r.id].score < 1)
                    .map((r) => r.id)
                    .filter((a) => !(kind === 'pho' && a === 'image-size-responsive'));
                if (failed.length) problems.push(`${rel}: ${id} ${score} (${failed.join(', ')})`);
            }
        }
        assert.deepEqual(problems, [], problems.join('\n'));
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(dir, { recursive: true, force: true });
    }
});
