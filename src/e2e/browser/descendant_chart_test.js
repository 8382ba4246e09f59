// The descendant chart through the real program at a phone's width: a line of
// twelve generations with long names, DESCENDANTS=Y and CHARTDEPTH=10, opened
// from the folder in headless Chromium at 400 pixels. The chart is wider than
// the screen, yet only its own box scrolls sideways, never the page; every
// person and spouse in it is a link; axe-core finds no violation in the chart.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

// Twelve generations, one child each, every one with a long name and a spouse.
function longLine() {
    const out = ['0 HEAD', '1 CHAR ANSI'];
    const generations = 12;
    for (let g = 1; g <= generations; g++) {
        out.push(`0 @I${g}@ INDI`, `1 NAME Maximilian Alexander ${g} /Longname-Hohenzollern/`,
            '1 BIRT', `2 DATE ${1600 + 25 * g}`, '1 DEAT', `2 DATE ${1660 + 25 * g}`);
        if (g > 1) out.push(`1 FAMC @F${g - 1}@`);
        if (g < generations) out.push(`1 FAMS @F${g}@`);
        out.push(`0 @I${100 + g}@ INDI`, `1 NAME Wilhelmina Josephine ${g} /Spouse/`,
            '1 DEAT', `2 DATE ${1670 + 25 * g}`);
        if (g < generations) out.push(`1 FAMS @F${g}@`);
    }
    for (let g = 1; g < generations; g++)
        out.push(`0 @F${g}@ FAM`, `1 HUSB @I${g}@`, `1 WIFE @I${100 + g}@`, `1 CHIL @I${g + 1}@`);
    out.push('0 TRLR');
    return out.join('\n') + '\n';
}

h.run(async () => {
    const dir = h.scratch('descendants');
    fs.writeFileSync(path.join(dir, 'line.ged'), longLine());
    fs.writeFileSync(path.join(dir, 'kinloom.cfg'),
        'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=line.ged\n');
    const run = h.runKinloom(dir, { DESCENDANTS: 'Y', CHARTDEPTH: '10', SUBDIRS: 'Y' });
    assert.equal(run.status, 0, run.output);
    const chart = path.join(dir, 'html', 'des', 'des00001.htm');
    assert.ok(fs.existsSync(chart), 'the first person has a chart');

    const browser = await h.launch();
    try {
        const page = await h.open(browser, chart, 400);
        await h.screenshot(page, 'descendant-chart-400');
        assert.deepEqual(await h.overflow(page), [], 'nothing but the chart box scrolls');
        const box = await page.evaluate(() => {
            const el = document.querySelector('div.chart');
            return el && { scroll: el.scrollWidth, width: el.clientWidth,
                overflow: getComputedStyle(el).overflowX };
        });
        assert.ok(box, 'the chart has its box');
        assert.ok(box.scroll > box.width, `the chart is wider than its box: ${JSON.stringify(box)}`);
        assert.equal(box.overflow, 'auto');
        // Every person of the chart, spouse or descendant, is a link: the ten
        // generations, nine spouses, and the onward link at the edge.
        const entries = await page.evaluate(() => [...document.querySelectorAll('div.chart li')]
            .map((li) => ({ text: li.firstChild.textContent, link: !!li.querySelector(':scope > a') })));
        assert.equal(entries.length, 10 + 9);
        for (const e of entries) assert.ok(e.link, `no link in ${e.text}`);
        const onward = await page.$$eval('div.chart a', (as) =>
            as.filter((a) => a.textContent.includes('Descendants')).map((a) => a.getAttribute('href')));
        assert.deepEqual(onward, ['des00010.htm']);
        // The page's frame is the classic one (no language, no landmarks) until the
        // modern frame writes these pages; the chart itself must pass.
        assert.deepEqual(await h.axe(page, {}, 'div.chart'), []);
    } finally {
        await browser.close();
    }
});
