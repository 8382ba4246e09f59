// What the browser tests share: Debian's Chromium driven by puppeteer-core,
// axe-core over a loaded page, the 400-pixel overflow check, screenshots under
// the build folder, the Nu Html Checker over written pages, and the run of the
// built kinloom-batch. Each test is a plain Node script that CTest runs (see
// README.md here); a missing tool skips it, or fails it under
// KINLOOM_REQUIRE_TOOLS=1 as the C++ tests do.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const SKIP = 77; // CTest's SKIP_RETURN_CODE for these tests

const sourceDir = process.env.KINLOOM_SOURCE_DIR || path.resolve(__dirname, '../../..');
const binDir = process.env.KINLOOM_BIN_DIR || path.join(sourceDir, 'build/bin');
const artifactsDir = process.env.KINLOOM_ARTIFACTS || path.join(sourceDir, 'build/e2e-artifacts');

// Ends the test as skipped, or as failed where every tool must be there.
function skip(reason) {
    if (process.env.KINLOOM_REQUIRE_TOOLS === '1') {
        console.error(`FAIL: ${reason} (KINLOOM_REQUIRE_TOOLS=1)`);
        process.exit(1);
    }
    console.log(`SKIP: ${reason}`);
    process.exit(SKIP);
}

function requireModule(name) {
    try {
        return require(name);
    } catch (e) {
        skip(`the npm package ${name} is missing: run npm ci in ${sourceDir}`);
    }
    return null;
}

function findOnPath(names) {
    for (const dir of (process.env.PATH || '').split(':')) {
        for (const name of names) {
            const p = path.join(dir || '.', name);
            try {
                fs.accessSync(p, fs.constants.X_OK);
                return p;
            } catch (e) { /* not here */ }
        }
    }
    return '';
}

function resolveModule(name) {
    try {
        return require.resolve(name);
    } catch (e) {
        skip(`the npm package ${name} is missing: run npm ci in ${sourceDir}`);
    }
    return '';
}

// KINLOOM_CHROMIUM names another browser; otherwise the first chromium on PATH.
function findChromium() {
    if (process.env.KINLOOM_CHROMIUM) return process.env.KINLOOM_CHROMIUM;
    return findOnPath(['chromium', 'chromium-browser', 'google-chrome']);
}

// A headless Chromium with a fresh profile and nothing that reaches the
// network on its own. The sandbox cannot start as root, and only there is it
// turned off.
async function launch() {
    const puppeteer = requireModule('puppeteer-core');
    const executablePath = findChromium();
    if (!executablePath) skip('no chromium on PATH');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kinloom-chromium-'));
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--hide-scrollbars', `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath, headless: true, args });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// The page at `url` (a file path or an address) in a tab of `width` pixels.
async function open(browser, url, width = 1280, height = 900) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    const address = /^[a-z]+:/.test(url) ? url : 'file://' + path.resolve(url);
    await page.goto(address, { waitUntil: 'load' });
    return page;
}

// axe-core's violations on the loaded page, as "rule (impact): target" lines;
// with `selector`, within the element it names only.
async function axe(page, options = {}, selector = null) {
    const axeSource = fs.readFileSync(resolveModule('axe-core/axe.min.js'), 'utf8');
    await page.evaluate(axeSource);
    const result = await page.evaluate(async (opts, sel) => {
        // eslint-disable-next-line no-undef
        return await window.axe.run(sel ? document.querySelector(sel) : document, opts);
    }, options, selector);
    const lines = [];
    for (const v of result.violations) {
        for (const node of v.nodes) lines.push(`${v.id} (${v.impact}): ${node.target.join(' ')}`);
    }
    return lines;
}

// What runs past the right edge of a narrow screen: the page's own sideways
// scroll, and every text element whose content is wider than its box. An
// element inside a box that scrolls by itself (overflow-x auto or scroll, as
// the charts do) is that box's business, not the page's.
async function overflow(page) {
    return page.evaluate(() => {
        const problems = [];
        const width = document.documentElement.clientWidth;
        const scrollWidth = document.scrollingElement.scrollWidth;
        if (scrollWidth > width) problems.push(`page scrolls sideways: ${scrollWidth} > ${width}`);
        const scrollsInside = (el) => {
            for (let p = el.parentElement; p; p = p.parentElement) {
                const o = getComputedStyle(p).overflowX;
                if (o === 'auto' || o === 'scroll') return true;
            }
            return false;
        };
        for (const el of document.querySelectorAll('body *')) {
            if (scrollsInside(el)) continue;
            const style = getComputedStyle(el);
            if (style.display === 'none' || style.visibility === 'hidden') continue;
            const own = style.overflowX;
            if ((own === 'auto' || own === 'scroll') && el.scrollWidth > el.clientWidth) continue;
            const rect = el.getBoundingClientRect();
            if (rect.width === 0) continue;
            if (rect.right > width + 1 || (el.clientWidth > 0 && el.scrollWidth > el.clientWidth + 1 &&
                own !== 'hidden')) {
                const name = el.tagName.toLowerCase() + (el.id ? '#' + el.id : '') +
                    (el.className && typeof el.className === 'string' ? '.' + el.className.split(' ').join('.') : '');
                problems.push(`${name} overflows: right ${Math.round(rect.right)}, ` +
                    `content ${el.scrollWidth} in ${el.clientWidth}`);
            }
        }
        return problems;
    });
}

// Saves a screenshot as build/e2e-artifacts/<name>.png and returns its path.
async function screenshot(page, name, fullPage = true) {
    fs.mkdirSync(artifactsDir, { recursive: true });
    const file = path.join(artifactsDir, `${name}.png`);
    await page.screenshot({ path: file, fullPage });
    return file;
}

// The Nu Html Checker's errors over `files`, as "file:line: message" lines.
function vnu(files) {
    const java = findOnPath(['java']);
    if (!java) skip('no java on PATH (Debian: default-jre-headless)');
    let jar = '';
    try {
        jar = require('vnu-jar');
    } catch (e) {
        skip(`the npm package vnu-jar is missing: run npm ci in ${sourceDir}`);
    }
    const run = spawnSync(java, ['-jar', jar, '--errors-only', '--format', 'json', ...files],
        { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
    if (run.error) throw run.error;
    const report = JSON.parse(run.stderr || run.stdout || '{"messages":[]}');
    return report.messages
        .filter((m) => m.type === 'error' || m.subType === 'fatal')
        .map((m) => `${decodeURIComponent((m.url || '').replace(/^file:/, ''))}:${m.lastLine || 0}: ${m.message}`);
}

// A scratch folder of this test, made empty.
// The scratch folders of this test, removed when it passes (a failed test's stay
// to be looked at).
const scratchFolders = [];

function scratch(name) {
    const dir = path.join(os.tmpdir(), `kinloom-browser-${process.pid}-${name}`);
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir, { recursive: true });
    scratchFolders.push(dir);
    return dir;
}

// Copies the folder `from` (recursively) to `to`.
function copyFolder(from, to) {
    fs.cpSync(from, to, { recursive: true });
}

// Runs the built kinloom-batch in `dir` with the settings `sets` ({KEY: value})
// and a fixed SOURCE_DATE_EPOCH. Returns { status, output }.
function runKinloom(dir, sets = {}, args = []) {
    const program = path.join(binDir, 'kinloom-batch');
    if (!fs.existsSync(program)) throw new Error(`${program} is not built`);
    const argv = ['--quiet', '-C', dir];
    for (const [key, value] of Object.entries(sets)) argv.push('--set', `${key}=${value}`);
    argv.push(...args);
    const run = spawnSync(program, argv, {
        encoding: 'utf8',
        env: { ...process.env, SOURCE_DATE_EPOCH: '1700000000' },
    });
    if (run.error) throw run.error;
    return { status: run.status, output: (run.stdout || '') + (run.stderr || '') };
}

// Every file below `dir` whose name ends with one of `extensions`.
function filesBelow(dir, extensions) {
    const found = [];
    const walk = (d) => {
        for (const entry of fs.readdirSync(d, { withFileTypes: true })) {
            const p = path.join(d, entry.name);
            if (entry.isDirectory()) walk(p);
            else if (extensions.some((e) => entry.name.endsWith(e))) found.push(p);
        }
    };
    walk(dir);
    return found.sort();
}

// Runs the async test body; any throw or failed assertion fails the process.
function run(body) {
    body().then(() => {
        for (const dir of scratchFolders) fs.rmSync(dir, { recursive: true, force: true });
        console.log('PASS');
    }, (e) => {
        console.error(e && e.stack ? e.stack : e);
        process.exit(1);
    });
}

module.exports = {
    SKIP, sourceDir, binDir, artifactsDir, skip, launch, open, axe, overflow, screenshot, vnu,
    scratch, copyFolder, runKinloom, filesBelow, run, findChromium,
};
