// The search page's rules under Node: folding (the table shared with the run's
// own folding test), Soundex (the cases the site's codes are checked by), which
// people a query matches and in which order, and which shards it needs.
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");
const s = require("./search.js");

function check(name, fn) {
    try {
        fn();
    } catch (e) {
        console.error("FAIL " + name + "\n" + e.stack);
        process.exitCode = 1;
        return;
    }
    console.log("ok " + name);
}

check("folding follows the shared table", () => {
    const file = path.join(__dirname, "..", "testdata", "search", "fold_cases.txt");
    const lines = fs.readFileSync(file, "utf8").split("\n").filter((l) => l);
    assert.ok(lines.length >= 10);
    for (const line of lines) {
        const [input, folded] = line.split("\t");
        assert.strictEqual(s.fold(input), folded, input);
    }
    // A letter typed with a combining accent folds as the composed one.
    assert.strictEqual(s.fold("Mu\u0308ller"), "muller");
});

check("Soundex codes are the site's", () => {
    const cases = [["smith", "S530"], ["ashcraft", "A226"], ["burroughs", "B622"],
                   ["pfister", "P236"], ["tymczak", "T522"], ["lloyd", "L300"],
                   ["lee", "L000"], ["meier", "M600"], ["meyer", "M600"], ["maier", "M600"],
                   ["muller", "M460"], ["vandyke", "V532"], ["", ""]];
    for (const [word, code] of cases) assert.strictEqual(s.soundex(word), code, word);
});

check("a query is read into names, years and sounds", () => {
    assert.deepStrictEqual(s.parseQuery("  John  SMI 1850 ~Meier ~ "),
                           { names: ["john", "smi"], years: [1850], sounds: ["M600"] });
    assert.deepStrictEqual(s.parseQuery("Müller o'brien 185 18500"),
                           { names: ["muller", "obrien", "185", "18500"], years: [], sounds: [] });
    assert.deepStrictEqual(s.parseQuery(""), { names: [], years: [], sounds: [] });
});

const people = [
    s.person("smith", "S530", ["Smith, John", "john", 1850, 1910, "fam00001.htm"]),
    s.person("smithson", "S532", ["Smithson, Anna", "anna", 1846, 0, "fam00002.htm"]),
    s.person("muller", "M460", ["M\u00fcller, Hans Peter", "hans peter", 1855, 1920, "ind00003.htm"]),
    s.person("meyer", "M600", ["Meyer, Johann", "johann", 1840, 1854, "fam00004.htm"]),
    s.person("maier", "M600", ["Maier, Eva", "eva", 1845, 0, "fam00005.htm"]),
    s.person("kennedy", "K530", ["Kennedy, Living", "", 0, 0, "fam00006.htm"]),
    s.person("jones", "J520", ["Jones, Mary-Smith", "mary-smith", 0, 0, "fam00007.htm"]),
];
const names = (q) => s.search(people, s.parseQuery(q)).map((p) => p.name);

check("every word matches the start of a surname or given name, in any order", () => {
    const cases = [
        ["muller", ["M\u00fcller, Hans Peter"]],
        ["M\u00dcLLER", ["M\u00fcller, Hans Peter"]],
        ["john smi", ["Smith, John"]],
        ["smi john", ["Smith, John"]],
        ["peter", ["M\u00fcller, Hans Peter"]],
        ["smith", ["Smith, John", "Jones, Mary-Smith", "Smithson, Anna"]],
        ["ith", []],
        ["kennedy", ["Kennedy, Living"]],
        ["living", []], // the private label is no given name
        ["xqzzy", []],
        ["", []],
    ];
    for (const [q, want] of cases) assert.deepStrictEqual(names(q), want, q);
});

check("a year matches a birth or death year within five", () => {
    // 1846 to 1854: Meyer by his death, not Maier (1845) nor M\u00fcller (1855).
    assert.deepStrictEqual(names("1850"), ["Meyer, Johann", "Smith, John", "Smithson, Anna"]);
    assert.deepStrictEqual(names("1841"), ["Maier, Eva", "Meyer, Johann"]);
    assert.deepStrictEqual(names("1835"), []); // 1840 is five away: not within five
    assert.deepStrictEqual(names("smith 1910"), ["Smith, John"]);
    assert.deepStrictEqual(names("1900"), []); // the unknown years of the private are 0
});

check("a ~word matches by Soundex", () => {
    assert.deepStrictEqual(names("~meier"), ["Maier, Eva", "Meyer, Johann"]);
    assert.deepStrictEqual(names("~MÜLLER"), ["M\u00fcller, Hans Peter"]);
    assert.deepStrictEqual(names("~meier eva"), ["Maier, Eva"]);
});

const shards = [
    { first: "", file: "1.js", count: 400, sounds: ["A000", "B000"] },
    { first: "j", file: "2.js", count: 300, sounds: ["J520"] },
    { first: "sm", file: "3.js", count: 200, sounds: ["S530", "S532"] },
    { first: "smith_k", file: "4.js", count: 100, sounds: ["S530"] },
    { first: "t", file: "5.js", count: 50, sounds: ["T000"] },
];
const files = (q) => {
    const plan = s.shardsFor(shards, s.parseQuery(q));
    return [plan.shards.map((i) => shards[i].file).join(" "), plan.tooMany, plan.people,
            plan.exact];
};

check("a query needs the shards its words fall into, at most two", () => {
    const cases = [
        ["adams", ["1.js", false, 400, false]],
        ["jones", ["2.js", false, 300, false]],
        ["smit", ["3.js 4.js", false, 300, false]],
        ["smith", ["3.js 4.js", false, 300, false]],
        // John may be the surname too: that is three shards, so Smith is taken
        // whole (the keys smith_john...) and John whole (john_smith...).
        ["smith john", ["2.js 3.js", false, 500, true]],
        ["smith_z", ["4.js", false, 100, false]],
        ["john smith", ["2.js 3.js", false, 500, true]],
        ["s t", ["2.js 5.js", false, 350, true]],
        ["s", ["2.js 3.js 4.js", true, 600, false]], // one letter: the page asks for more
        ["john william taylor", ["2.js 5.js", false, 350, false]],
        ["zed", ["5.js", false, 50, false]],
        ["~smith", ["3.js 4.js", false, 300, false]],
        ["~smith adams", ["3.js 4.js", false, 300, false]],
        ["1850", ["1.js 2.js 3.js 4.js 5.js", true, 1050, false]],
        ["", ["", false, 0, false]],
    ];
    for (const [q, want] of cases) assert.deepStrictEqual(files(q), want, q);
    const one = [{ first: "", file: "1.js", count: 9, sounds: [] }];
    assert.deepStrictEqual(s.shardsFor(one, s.parseQuery("1850")).shards, [0]);
});

check("a shard registers its people once", () => {
    s.index([["", "1.js", 2, "S530"]]);
    s.shard("1.js", [["smith", "S530", [["Smith, Ann", "ann", 1901, 0, "fam00009.htm"]]]]);
    s.shard("1.js", [["smith", "S530", [["Smith, Ann", "ann", 1901, 0, "fam00009.htm"]]]]);
    const loaded = s.loadedPeople();
    assert.strictEqual(loaded.length, 1);
    assert.strictEqual(loaded[0].surname, "smith");
    assert.deepStrictEqual(loaded[0].given, ["ann"]);
});

// The words index: a row per person in each shard that holds one of their words.
const w = (name, words, birth, death, place, sound, priv, id) =>
    s.wordPerson([name, words, birth, death, place, sound, priv, id, "fam" + id + ".htm"]);
const wordPeople = [
    w("BUREN, Martin", "van buren martin", 1782, 1862, "Kinderhook", "V516", 0, 1),
    w("BUREN, Martin", "van buren martin", 1782, 1862, "Kinderhook", "V516", 0, 1),
    w("WASHINGTON, George", "washington george", 1732, 1799, "Westmoreland", "W252", 0, 2),
    w("WASHINGTON, Living", "washington", 0, 0, "", "W252", 1, 3),
    w("WASHINGTON, Martha", "de washington martha", 1731, 1802, "", "D252", 0, 4),
    w("Albert", "albert", 1900, 0, "", "", 0, 5),
    w("WILLIAMS, Mary", "williams mary", 1850, 0, "", "W452", 0, 6),
    w("JONES, William", "jones william", 1851, 0, "", "J520", 0, 7),
];
const found = (q) => s.search(wordPeople, s.parseQuery(q)).map((p) => p.name + " " + p.id);

check("every word of a name finds the person, each listed once, the exact name first", () => {
    const cases = [
        ["van buren", ["BUREN, Martin 1"]],
        ["buren", ["BUREN, Martin 1"]], // a word of a surname of several
        ["martin van", ["BUREN, Martin 1"]],
        ["de washington", ["WASHINGTON, Martha 4"]],
        // The exact name first, then the exact surname, the private ("Living") last.
        ["washington", ["WASHINGTON, George 2", "WASHINGTON, Martha 4", "WASHINGTON, Living 3"]],
        ["william", ["JONES, William 7", "WILLIAMS, Mary 6"]],
        ["albert", ["Albert 5"]], // no surname: listed by the given names
        ["living", []],
        ["washington 1800", ["WASHINGTON, George 2", "WASHINGTON, Martha 4"]],
        ["~washington", ["WASHINGTON, George 2", "WASHINGTON, Living 3"]],
    ];
    for (const [q, want] of cases) assert.deepStrictEqual(found(q), want, q);
});

const wordShards = [
    { first: "", file: "w1.js", count: 500 },
    { first: "j", file: "w2.js", count: 500 },
    { first: "john", file: "w3.js", count: 400 },
    { first: "johnson", file: "w4.js", count: 300 },
    { first: "k", file: "w5.js", count: 100 },
];
const wordFiles = (q) => {
    const plan = s.wordShardsFor(wordShards, s.parseQuery(q));
    return plan ? plan.shards.map((i) => wordShards[i].file).join(" ") : null;
};

check("a name query loads the words shards of its rarest word, at most two", () => {
    const cases = [
        ["adams", "w1.js"],
        ["kate", "w5.js"],
        ["john", "w3.js w4.js"], // john and johnson...
        ["johnsz", "w4.js"], // past "johnson": that shard alone
        ["j", null], // three shards: the surname shards are asked, or more letters
        ["john kate", "w5.js"], // the word with fewer shards finds them all
        ["j adams", "w1.js"],
        ["1850", null], // a year alone has no word
        ["~smith", null],
    ];
    for (const [q, want] of cases) assert.strictEqual(wordFiles(q), want, q);
    assert.strictEqual(s.wordShardsFor(null, s.parseQuery("john")), null);
});

check("a words shard registers its rows once", () => {
    s.wordIndex([["", "w9.js", 1]]);
    const row = ["SMITH, Ann", "smith ann", 1901, 0, "Boston", "S530", 0, 9, "fam00009.htm"];
    s.words("w9.js", [row]);
    s.words("w9.js", [row]);
    const loaded = s.loadedWordPeople();
    assert.strictEqual(loaded.length, 1);
    assert.deepStrictEqual(loaded[0].words, ["smith", "ann"]);
    assert.strictEqual(loaded[0].place, "Boston");
    assert.strictEqual(loaded[0].private, false);
});

check("names go to the words shards; a code, years or a surname taken whole to the others", () => {
    const plan = (q) => {
        const p = s.planFor(shards, wordShards, s.parseQuery(q));
        const from = p.words ? wordShards : shards;
        return [p.shards.map((i) => from[i].file).join(" "), p.tooMany, !!p.words];
    };
    const cases = [
        ["john", ["w3.js w4.js", false, true]],
        ["j", ["2.js", true, false]], // too many words shards: more letters
        ["~smith", ["3.js 4.js", false, false]],
        ["~smith john", ["3.js 4.js", false, false]], // the code's shards, filtered by name
        ["1850", ["1.js 2.js 3.js 4.js 5.js", true, false]],
    ];
    for (const [q, want] of cases) assert.deepStrictEqual(plan(q), want, q);
});
