// The search page of a Kinloom site: finds people by name and year in the index
// that the run writes under search/. Works opened from a folder (file://) as well
// as from a server: the index is a set of script files that register themselves
// here (search/index.js lists the shards, each shard adds its people), so no
// fetch is needed. The rules (folding, Soundex, matching, ranking, which shards a
// query needs) are pure functions, tested under Node by search_test.js.
(function (root) {
    "use strict";

    // ------------------------------------------------------------ folding
    // Lower case, accents and ligatures removed. The run folds the names in the
    // index with the same table (site/outputs/search_fold.cpp); this one folds
    // what the visitor types. Written in ASCII with escapes, so that the file
    // reads the same whatever character set the page declares.
    var FOLD = {};
    function addFold(letters, plain) {
        for (var i = 0; i < letters.length; ++i) FOLD[letters.charAt(i)] = plain;
    }
    addFold("\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u0100\u0101\u0102\u0103\u0104\u0105\u01cd\u01ce\u0226\u0227", "a");
    addFold("\u00c7\u00e7\u0106\u0107\u0108\u0109\u010a\u010b\u010c\u010d", "c");
    addFold("\u010e\u010f\u0110\u0111\u00d0\u00f0", "d");
    addFold("\u00c8\u00c9\u00ca\u00cb\u00e8\u00e9\u00ea\u00eb\u0112\u0113\u0114\u0115\u0116\u0117\u0118\u0119\u011a\u011b\u1ebc\u1ebd", "e");
    addFold("\u011c\u011d\u011e\u011f\u0120\u0121\u0122\u0123", "g");
    addFold("\u0124\u0125\u0126\u0127", "h");
    addFold("\u00cc\u00cd\u00ce\u00cf\u00ec\u00ed\u00ee\u00ef\u0128\u0129\u012a\u012b\u012c\u012d\u012e\u012f\u0130\u0131", "i");
    addFold("\u0134\u0135", "j");
    addFold("\u0136\u0137\u0138", "k");
    addFold("\u0139\u013a\u013b\u013c\u013d\u013e\u013f\u0140\u0141\u0142", "l");
    addFold("\u00d1\u00f1\u0143\u0144\u0145\u0146\u0147\u0148\u0149\u014a\u014b", "n");
    addFold("\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8\u014c\u014d\u014e\u014f\u0150\u0151\u01d1\u01d2", "o");
    addFold("\u0154\u0155\u0156\u0157\u0158\u0159", "r");
    addFold("\u015a\u015b\u015c\u015d\u015e\u015f\u0160\u0161\u0218\u0219", "s");
    addFold("\u0162\u0163\u0164\u0165\u0166\u0167\u021a\u021b", "t");
    addFold("\u00d9\u00da\u00db\u00dc\u00f9\u00fa\u00fb\u00fc\u0168\u0169\u016a\u016b\u016c\u016d\u016e\u016f\u0170\u0171\u0172\u0173\u01d3\u01d4", "u");
    addFold("\u0174\u0175", "w");
    addFold("\u00dd\u00fd\u00ff\u0176\u0177\u0178", "y");
    addFold("\u0179\u017a\u017b\u017c\u017d\u017e", "z");
    FOLD["\u00c6"] = FOLD["\u00e6"] = "ae";
    FOLD["\u0152"] = FOLD["\u0153"] = "oe";
    FOLD["\u0132"] = FOLD["\u0133"] = "ij";
    FOLD["\u00de"] = FOLD["\u00fe"] = "th";
    FOLD["\u00df"] = "ss";
    FOLD["\ufb00"] = "ff";
    FOLD["\ufb01"] = "fi";
    FOLD["\ufb02"] = "fl";
    // Letters typed with a combining accent (as some keyboards send them) lose it.
    var COMBINING = /[\u0300-\u036f]/g;

    function fold(text) {
        var s = String(text).replace(COMBINING, "");
        var out = "";
        for (var i = 0; i < s.length; ++i) {
            var c = s.charAt(i);
            var f = FOLD[c];
            out += f !== undefined ? f : c.toLowerCase();
        }
        return out;
    }

    // The letters and digits of a folded text: the form the shards are cut by.
    function keyOf(folded) {
        return folded.replace(/[^a-z0-9]/g, "");
    }

    // ------------------------------------------------------------ Soundex
    // The code the site shows beside surnames, without its parentheses: H, W and
    // every non-letter separate like vowels, the first character is kept.
    var DIGITS = "01230120022455012623010202"; // A to Z

    function soundex(word) {
        if (!word) return "";
        var up = word.toUpperCase();
        var code = ["", "0", "0", "0"];
        var outpos = 0;
        var last = "";
        for (var i = 0; i < up.length && outpos < 4; ++i) {
            var c = up.charCodeAt(i);
            var d = c >= 65 && c <= 90 ? DIGITS.charAt(c - 65) : "0";
            if (d !== "0") {
                if (d === last) continue;
                code[outpos++] = d;
                last = d;
            } else {
                if (outpos === 0) outpos = 1;
                last = "";
            }
        }
        code[0] = up.charAt(0);
        return code.join("");
    }

    // ------------------------------------------------------------ queries
    // Words of a query: a four-digit word is a year, a word starting with "~"
    // a surname by its Soundex code, any other word the start of a name.
    function parseQuery(text) {
        var query = { names: [], years: [], sounds: [] };
        var words = String(text).split(/\s+/);
        for (var i = 0; i < words.length; ++i) {
            var w = words[i];
            if (!w) continue;
            if (/^[0-9]{4}$/.test(w)) {
                query.years.push(parseInt(w, 10));
            } else if (w.charAt(0) === "~") {
                var k = keyOf(fold(w.slice(1)));
                if (k) query.sounds.push(soundex(k));
            } else {
                var n = keyOf(fold(w));
                if (n) query.names.push(n);
            }
        }
        return query;
    }

    function isEmpty(query) {
        return !query.names.length && !query.years.length && !query.sounds.length;
    }

    // A person as a shard gives them: s folded surname, x its Soundex code, and
    // per person the display name, the folded given names, birth and death year
    // (0 unknown) and the page address.
    function person(s, x, row) {
        var words = row[1] ? row[1].split(/[\s\-]+/) : [];
        var given = [];
        for (var i = 0; i < words.length; ++i) {
            var k = keyOf(words[i]);
            if (k) given.push(k);
        }
        return { surname: keyOf(s), sound: x, name: row[0], given: given, birth: row[2],
                 death: row[3], href: row[4] };
    }

    // A person as a words shard gives them: display name, the folded words of the
    // name, birth and death year (0 unknown), birth place, the surname's Soundex
    // code, 1 when shown privately (found by the surname only), their number and
    // the page address.
    function wordPerson(row) {
        return { name: row[0], words: row[1] ? row[1].split(" ") : [], birth: row[2],
                 death: row[3], place: row[4], sound: row[5], private: row[6] === 1,
                 id: row[7], href: row[8] };
    }

    function startsWith(text, start) {
        return text.lastIndexOf(start, 0) === 0;
    }

    function nameMatches(p, word) {
        if (p.words) {
            for (var w = 0; w < p.words.length; ++w)
                if (startsWith(p.words[w], word)) return true;
            return false;
        }
        if (startsWith(p.surname, word)) return true;
        for (var i = 0; i < p.given.length; ++i)
            if (startsWith(p.given[i], word)) return true;
        return false;
    }

    function yearMatches(p, year) {
        return (p.birth > 0 && Math.abs(p.birth - year) < 5) ||
               (p.death > 0 && Math.abs(p.death - year) < 5);
    }

    // Every word must match: names the start of the surname or of a given name, in
    // any order; years the birth or death year within five; sounds the code.
    function matches(p, query) {
        var i;
        if (isEmpty(query)) return false;
        for (i = 0; i < query.names.length; ++i)
            if (!nameMatches(p, query.names[i])) return false;
        for (i = 0; i < query.years.length; ++i)
            if (!yearMatches(p, query.years[i])) return false;
        for (i = 0; i < query.sounds.length; ++i)
            if (p.sound !== query.sounds[i]) return false;
        return true;
    }

    function exactSurname(p, query) {
        if (p.words) return query.names.length > 0 && query.names.indexOf(p.words[0]) >= 0;
        return query.names.indexOf(p.surname) >= 0;
    }

    // Every word typed is a whole word of the name: the name itself was typed.
    function exactName(p, query) {
        var words = p.words || [p.surname].concat(p.given);
        if (!query.names.length) return false;
        for (var i = 0; i < query.names.length; ++i)
            if (words.indexOf(query.names[i]) < 0) return false;
        return true;
    }

    // The exact name first, the people shown privately ("Living") last, the exact
    // surname before other names, then by name, birth year and number
    // (the last so that the order never depends on the order of loading).
    function compare(query) {
        return function (a, b) {
            var xa = exactName(a, query), xb = exactName(b, query);
            if (xa !== xb) return xa ? -1 : 1;
            var pa = !!a.private, pb = !!b.private;
            if (pa !== pb) return pa ? 1 : -1;
            var ea = exactSurname(a, query), eb = exactSurname(b, query);
            if (ea !== eb) return ea ? -1 : 1;
            var na = a.words ? a.words.join(" ") : a.surname + " " + a.given.join(" ");
            var nb = b.words ? b.words.join(" ") : b.surname + " " + b.given.join(" ");
            if (na !== nb) return na < nb ? -1 : 1;
            if (a.birth !== b.birth) return a.birth - b.birth;
            if (a.id !== b.id) return (a.id || 0) - (b.id || 0);
            return a.href < b.href ? -1 : a.href > b.href ? 1 : 0;
        };
    }

    // A person of the words index stands in each loaded shard that holds one of
    // their words: listed once.
    function search(people, query) {
        var found = [], seen = {};
        for (var i = 0; i < people.length; ++i) {
            var p = people[i];
            if (!matches(p, query)) continue;
            if (p.id !== undefined) {
                if (seen[p.id]) continue;
                seen[p.id] = true;
            }
            found.push(p);
        }
        found.sort(compare(query));
        return found;
    }

    // ------------------------------------------------------------ which shards
    // The index lists its shards in the order of their first key (surname key,
    // "_", given names key); shard i holds the keys from its own first key up to
    // the next shard's. The people whose surname starts with a word lie in the
    // shards that overlap the keys starting with it.
    var MAX_SHARDS = 2;

    function shardsForWord(shards, word) {
        var upper = word + "\u007f";
        var out = [];
        for (var i = 0; i < shards.length; ++i) {
            var lo = shards[i].first;
            var hi = i + 1 < shards.length ? shards[i + 1].first : null;
            if (lo < upper && (hi === null || hi > word)) out.push(i);
        }
        return out;
    }

    function union(a, b) {
        var out = a.slice();
        for (var i = 0; i < b.length; ++i)
            if (out.indexOf(b[i]) < 0) out.push(b[i]);
        return out.sort(function (x, y) { return x - y; });
    }

    // The shards a query needs: for names the shards of its first and its last
    // name word (one of them is the surname), for a Soundex word those that hold
    // its code, for years alone every shard. Where two name words need more,
    // one of them taken as the whole surname and the other as the start of a
    // given name needs only the shards of those keys ("smith_john"): `exact`,
    // and the page lists the people of exactly that surname. `tooMany` when it
    // is still more than MAX_SHARDS: the page then asks for more letters instead.
    function shardsFor(shards, query) {
        var need = [];
        var exact = false;
        var i;
        if (query.sounds.length) {
            for (i = 0; i < shards.length; ++i)
                if (shards[i].sounds.indexOf(query.sounds[0]) >= 0) need.push(i);
        } else if (query.names.length) {
            need = shardsForWord(shards, query.names[0]);
            if (query.names.length > 1) {
                var a = query.names[0], b = query.names[query.names.length - 1];
                need = union(need, shardsForWord(shards, b));
                if (need.length > MAX_SHARDS) {
                    var whole = union(shardsForWord(shards, a + "_" + b),
                                      shardsForWord(shards, b + "_" + a));
                    if (whole.length <= MAX_SHARDS) {
                        need = whole;
                        exact = true;
                    }
                }
            }
        } else if (query.years.length) {
            for (i = 0; i < shards.length; ++i) need.push(i);
        }
        var people = 0;
        for (i = 0; i < need.length; ++i) people += shards[need[i]].count;
        return { shards: need, tooMany: need.length > MAX_SHARDS, people: people, exact: exact };
    }

    // The words shards a query of names needs: every person a query finds has a
    // word starting with each name word typed, so the shards of any one of them
    // hold them all; the word whose shards are fewest is taken (the longer on a
    // tie). Null when even that needs more than MAX_SHARDS, or there are no names.
    function wordShardsFor(words, query) {
        if (!words || !query.names.length) return null;
        var best = null, bestWord = "";
        for (var i = 0; i < query.names.length; ++i) {
            var w = query.names[i];
            var need = shardsForWord(words, w);
            if (best === null || need.length < best.length ||
                (need.length === best.length && w.length > bestWord.length)) {
                best = need;
                bestWord = w;
            }
        }
        if (best.length > MAX_SHARDS) return null;
        var people = 0;
        for (var k = 0; k < best.length; ++k) people += words[best[k]].count;
        return { shards: best, tooMany: false, people: people, exact: false, words: true };
    }

    // The plan of a query: the words shards for names; the surname shards for a
    // Soundex code or years alone, and for two names whose words need too many
    // shards when the surname is taken whole (`exact`). Names the surname shards
    // would only find by their surname ask for more letters instead.
    function planFor(shards, words, query) {
        var plan = query.sounds.length ? null : wordShardsFor(words, query);
        if (plan) return plan;
        plan = shardsFor(shards, query);
        if (query.names.length && !query.sounds.length && !plan.exact) plan.tooMany = true;
        return plan;
    }

    // ------------------------------------------------------------ the index
    var state = { shards: null, words: null, loaded: {}, people: [], wordPeople: [],
                  pending: {}, onChange: null };

    // search/index.js: [[first key, file, people, Soundex codes], ...]
    function index(list) {
        var shards = [];
        for (var i = 0; i < list.length; ++i)
            shards.push({ first: list[i][0], file: list[i][1], count: list[i][2],
                          sounds: list[i][3] ? list[i][3].split(" ") : [] });
        state.shards = shards;
        if (state.onChange) state.onChange();
    }

    // search/words.js: [[first word, file, people], ...]
    function wordIndex(list) {
        var shards = [];
        for (var i = 0; i < list.length; ++i)
            shards.push({ first: list[i][0], file: list[i][1], count: list[i][2], sounds: [] });
        state.words = shards;
        if (state.onChange) state.onChange();
    }

    // A words shard: its file name and its people's rows.
    function words(file, rows) {
        if (state.loaded[file]) return;
        state.loaded[file] = true;
        delete state.pending[file];
        for (var r = 0; r < rows.length; ++r) state.wordPeople.push(wordPerson(rows[r]));
        if (state.onChange) state.onChange();
    }

    // A shard: its file name and its groups [folded surname, Soundex, [people]].
    function shard(file, groups) {
        if (state.loaded[file]) return;
        state.loaded[file] = true;
        delete state.pending[file];
        for (var g = 0; g < groups.length; ++g) {
            var rows = groups[g][2];
            for (var r = 0; r < rows.length; ++r)
                state.people.push(person(groups[g][0], groups[g][1], rows[r]));
        }
        if (state.onChange) state.onChange();
    }

    var api = { fold: fold, keyOf: keyOf, soundex: soundex, parseQuery: parseQuery,
                matches: matches, search: search, person: person, wordPerson: wordPerson,
                shardsFor: shardsFor, wordShardsFor: wordShardsFor, planFor: planFor,
                MAX_SHARDS: MAX_SHARDS,
                index: index, shard: shard, wordIndex: wordIndex, words: words,
                loadedPeople: function () { return state.people; },
                loadedWordPeople: function () { return state.wordPeople; } };

    // ------------------------------------------------------------ the page
    function load(file) {
        if (state.loaded[file] || state.pending[file]) return;
        state.pending[file] = true;
        var s = document.createElement("script");
        s.src = "search/" + file;
        s.onerror = function () { delete state.pending[file]; };
        document.head.appendChild(s);
    }

    // Addresses come from our own index; anything else is not made a link.
    function safeHref(href) {
        return /^[A-Za-z0-9_.\/-]+$/.test(href) && href.indexOf("..") < 0 ? href : null;
    }

    function lifeYears(p) {
        if (!p.birth && !p.death) return "";
        return " (" + (p.birth || "") + "\u2013" + (p.death || "") + ")";
    }

    function birthPlace(p) {
        return p.place ? ", " + p.place : "";
    }

    function say(status, text) {
        status.textContent = text;
    }

    function render(box, status, list) {
        var text = box.value;
        var query = parseQuery(text);
        list.textContent = "";
        if (isEmpty(query)) {
            say(status, "");
            return;
        }
        // Both lists first: a query planned on one alone would load shards the
        // other makes needless.
        if (!state.shards || !state.words) {
            say(status, "Loading the index\u2026");
            return;
        }
        var plan = planFor(state.shards, state.words, query);
        var from = plan.words ? state.words : state.shards;
        if (plan.tooMany) {
            say(status, "About " + plan.people + " people to look through: please type more" +
                " of the name, or a given name with the surname.");
            return;
        }
        var waiting = false;
        for (var i = 0; i < plan.shards.length; ++i) {
            var file = from[plan.shards[i]].file;
            if (!state.loaded[file]) {
                waiting = true;
                load(file);
            }
        }
        if (waiting) {
            say(status, "Searching\u2026");
            return;
        }
        var found = search(plan.words ? state.wordPeople : state.people, query);
        if (plan.exact) found = found.filter(function (p) { return exactSurname(p, query); });
        var shown = Math.min(found.length, 500);
        for (var k = 0; k < shown; ++k) {
            var p = found[k];
            var item = document.createElement("li");
            var href = safeHref(p.href);
            var name = document.createElement(href ? "a" : "span");
            if (href) name.setAttribute("href", href);
            name.textContent = p.name;
            item.appendChild(name);
            item.appendChild(document.createTextNode(lifeYears(p) + birthPlace(p)));
            list.appendChild(item);
        }
        if (!found.length)
            say(status, "No one matches \u201c" + text.trim() + "\u201d.");
        else if (found.length === 1)
            say(status, "1 person found" + (plan.exact ? " of that surname." : "."));
        else if (shown < found.length)
            say(status, found.length + " people found; the first " + shown + " are shown.");
        else
            say(status, found.length + " people found" + (plan.exact ? " of that surname." : "."));
    }

    function start() {
        var box = document.getElementById("search-box");
        var status = document.getElementById("search-status");
        var list = document.getElementById("search-results");
        if (!box || !status || !list) return;
        var form = box.form;
        if (form) form.addEventListener("submit", function (e) { e.preventDefault(); });
        // The search box of the site's other pages opens this one with ?q=words.
        var asked = /[?&]q=([^&#]*)/.exec(location.search || "");
        if (asked && !box.value) {
            try {
                box.value = decodeURIComponent(asked[1].replace(/\+/g, " "));
            } catch (e) {
                box.value = "";
            }
        }
        state.onChange = function () { render(box, status, list); };
        box.addEventListener("input", state.onChange);
        var pending = document.getElementById("search-script");
        if (pending) pending.hidden = false;
        state.onChange();
    }

    root.kinloomSearch = api;
    if (typeof module !== "undefined" && module.exports) module.exports = api;
    if (typeof document !== "undefined") {
        if (document.readyState === "loading")
            document.addEventListener("DOMContentLoaded", start);
        else
            start();
    }
})(typeof window !== "undefined" ? window : this);
