// The boxed pedigree chart of a full ancestry through the real program: five
// generations of 31 people, each with places of birth and death, opened from
// the folder in headless Chromium. At 1280 pixels each person stands in the
// middle of their ancestors; at 400 each stands at the top of them, so the
// chart opens with its person and their father's line, is no taller than a few
// screens (it was over 3,000 pixels when every column centred its boxes), only
// its own box scrolls sideways, and axe-core finds no violation.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

// Person k's parents are 2k and 2k + 1, up to 63: the chart of 1 is full.
function fullAncestry() {
    const out = ['0 HEAD', '1 CHAR UTF-8'];
    const last = 63;
    for (let k = 1; k <= last; k++) {
        const g = Math.floor(Math.log2(k));
        out.push(`0 @I${k}@ INDI`, `1 NAME Person ${k} /Line${k % 7}/`, '1 BIRT',
            `2 DATE ${1900 - 25 * g}`, '2 PLAC Larkfield, Kent, England', '1 DEAT',
            `2 DATE ${1960 - 25 * g}`, '2 PLAC Toronto, Ontario, Canada');
        if (2 * k + 1 <= last) out.push(`1 FAMC @F${k}@`);
        if (k > 1) out.push(`1 FAMS @F${Math.floor(k / 2)}@`);
    }
    for (let k = 1; 2 * k + 1 <= last; k++)
        out.push(`0 @F${k}@ FAM`, `1 HUSB @I${2 * k}@`, `1 WIFE @I${2 * k + 1}@`, `1 CHIL @I${k}@`);
    out.push('0 TRLR');
    return out.join('\n') + '\n';
}

// Where the chart's boxes stand, from the top of the chart.
async function layout(page) {
    return page.evaluate(() => {
        const chart = document.querySelector('.chart');
        const top = chart.getBoundingClientRect().top;
        const box = (id) => document.getElementById(id).getBoundingClientRect().top - top;
        return { height: chart.scrollHeight, boxes: document.querySelectorAll('.box').length,
            person: box('a1'), father: box('a2'), mother: box('a3') };
    });
}

h.run(async () => {
    const dir = h.scratch('pedigree');
    try {
        fs.writeFileSync(path.join(dir, 'full.ged'), fullAncestry());
        fs.writeFileSync(path.join(dir, 'kinloom.cfg'),
            'HOME=https://example.org/\nEMAIL=me@example.org\nGEDFILE=full.ged\n');
        const run = h.runKinloom(dir, { MODERN: 'Y', PEDIGREEALL: 'Y', CHARTDEPTH: '5' });
        assert.equal(run.status, 0, run.output);
        const chart = path.join(dir, 'html', 'ped', '000', 'ped000001.htm');
        const browser = await h.launch();
        try {
            const wide = await h.open(browser, chart, 1280);
            const w = await layout(wide);
            assert.equal(w.boxes, 31);
            assert.ok(w.person > w.father && w.person < w.mother, JSON.stringify(w));
            await h.screenshot(wide, 'pedigree-full-1280');
            await wide.close();

            const phone = await h.open(browser, chart, 400);
            const p = await layout(phone);
            assert.ok(p.person < 10 && p.father < 10, `the person and father at the top: ${JSON.stringify(p)}`);
            assert.ok(p.mother > p.father, JSON.stringify(p));
            assert.ok(p.height < 1600, `${p.height} pixels high at 400`);
            assert.deepEqual(await h.overflow(phone), []);
            assert.deepEqual(await h.axe(phone), []);
            await h.screenshot(phone, 'pedigree-full-400');
            await phone.close();
        } finally {
            await browser.close();
        }
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
});
