// The harness itself, on pages written here: a sound page passes axe, the Nu
// Html Checker and the 400-pixel check; a page with each fault fails the check
// that should catch it. A broken tool would otherwise pass every page.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const sound = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Sound page</title></head>
<body><header><p>Tree</p></header><nav aria-label="Site"><a href="#m">Home</a></nav>
<main id="m"><h1>Walter Thornbury</h1><p>Born about 1850.</p>
<div style="overflow-x:auto"><div style="width:900px">a wide chart that scrolls in its box</div></div>
</main><footer><p>Credit</p></footer></body></html>
`;
const faulty = `<html><head><title>Faulty</title></head>
<body><center><img src="x.png"></center><pre>${'word '.repeat(200)}</pre></body></html>
`;

h.run(async () => {
    const dir = h.scratch('harness');
    const good = path.join(dir, 'good.html');
    const bad = path.join(dir, 'bad.html');
    fs.writeFileSync(good, sound);
    fs.writeFileSync(bad, faulty);

    assert.deepEqual(h.vnu([good]), []);
    const errors = h.vnu([bad]);
    assert.ok(errors.some((e) => /center/.test(e)), errors.join('\n'));
    assert.ok(errors.some((e) => /alt/.test(e)), errors.join('\n'));

    const browser = await h.launch();
    try {
        let page = await h.open(browser, good, 400);
        assert.deepEqual(await h.axe(page), []);
        assert.deepEqual(await h.overflow(page), []);
        assert.ok(fs.statSync(await h.screenshot(page, 'harness-good-400')).size > 0);

        page = await h.open(browser, bad, 400);
        const violations = await h.axe(page);
        for (const rule of ['html-has-lang', 'image-alt', 'landmark-one-main'])
            assert.ok(violations.some((v) => v.startsWith(rule + ' ')), `${rule} not found in\n${violations.join('\n')}`);
        const wide = await h.overflow(page);
        assert.ok(wide.some((p) => p.startsWith('page scrolls sideways')), wide.join('\n'));
    } finally {
        await browser.close();
        fs.rmSync(dir, { recursive: true, force: true });
    }
});
