// Synthetic GEDCOM files for the benchmark: `gen_gedcom N SEED OUT [--ansel] [--words] [--maps]`
// writes N individuals over 10 to 20 generations, the same bytes for the same
// arguments on every machine (own random generator, no library distributions).
// Used by bench/run_bench.py; the file is Windows ANSI without a CHAR line, or
// ANSEL with "1 CHAR ANSEL".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- random numbers
// splitmix64: small, fast and the same everywhere.
uint64_t rngState = 1;
// Only the running sum is kept in rngState, and the shifts and multiplications work on a copy of
// it. Every draw in the program comes from here, so a call added, dropped or moved changes all
// later draws of the same stream.
uint64_t Next() {
    uint64_t z = (rngState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// 0 .. n-1
uint32_t Below(uint32_t n) {
    // Scales the upper 32 bits of a draw to the range instead of taking a remainder: an upper half
    // of 0x80000000 with n = 1000 gives 500. For n = 0 it returns 0 without using up a draw.
    return n ? (uint32_t)((Next() >> 32) * n >> 32) : 0;
}
// true with probability permille/1000
bool Chance(uint32_t permille) {
    // One draw is used up whatever the answer. Chance(0) is never true and Chance(1000) always is.
    return Below(1000) < permille;
}
// Both ends are included, so Between(1, 28) can give 1 and 28. hi must not be below lo.
int Between(int lo, int hi) {
    return lo + (int)Below((uint32_t)(hi - lo + 1));
}

// ---------------------------------------------------------------- word lists (UTF-8 here,
// turned into Windows ANSI bytes at start; every accented letter has an ANSEL form)
const char *const kSurnames[] = {
    // English and Scottish
    "Smith",
    "Johnson",
    "Williams",
    "Brown",
    "Jones",
    "Miller",
    "Davis",
    "Wilson",
    "Taylor",
    "Clark",
    "Hall",
    "Allen",
    "Young",
    "King",
    "Wright",
    "Scott",
    "Green",
    "Baker",
    "Adams",
    "Nelson",
    "Hill",
    "Campbell",
    "Mitchell",
    "Roberts",
    "Carter",
    "Phillips",
    "Evans",
    "Turner",
    "Parker",
    "Collins",
    "Edwards",
    "Stewart",
    "Morris",
    "Murphy",
    "Cook",
    "Rogers",
    "Morgan",
    "Cooper",
    "Peterson",
    "Reed",
    "Bailey",
    "Bell",
    "Kelly",
    "Howard",
    "Ward",
    "Cox",
    "Richardson",
    "Wood",
    "Watson",
    "Brooks",
    "Bennett",
    "Gray",
    "Hughes",
    "Price",
    "Sanders",
    "Myers",
    "Long",
    "Ross",
    "Foster",
    "Powell",
    "Jenkins",
    "Perry",
    "Russell",
    "Sullivan",
    "Fisher",
    "Henderson",
    "Coleman",
    "Simmons",
    "Patterson",
    "Jordan",
    "Reynolds",
    "Hamilton",
    "Graham",
    "Wallace",
    "MacDonald",
    "MacLeod",
    "Fraser",
    "Sinclair",
    "Buchanan",
    "Ogilvie",
    // German, Austrian and Swiss
    "Müller",
    "Schmidt",
    "Schneider",
    "Fischer",
    "Weber",
    "Meyer",
    "Wagner",
    "Becker",
    "Schulz",
    "Hoffmann",
    "Schäfer",
    "Koch",
    "Bauer",
    "Richter",
    "Klein",
    "Wolf",
    "Schröder",
    "Neumann",
    "Schwarz",
    "Zimmermann",
    "Braun",
    "Krüger",
    "Hofmann",
    "Hartmann",
    "Lange",
    "Schmitt",
    "Werner",
    "Krause",
    "Meier",
    "Lehmann",
    "Köhler",
    "Jäger",
    "Günther",
    "Böhm",
    "Vogel",
    "Fuchs",
    "Hübner",
    "Möller",
    "Gärtner",
    "Brückner",
    // French and Belgian
    "Martin",
    "Bernard",
    "Dubois",
    "Thomas",
    "Robert",
    "Richard",
    "Petit",
    "Durand",
    "Leroy",
    "Moreau",
    "Simon",
    "Laurent",
    "Lefèvre",
    "Michel",
    "Garcia",
    "David",
    "Bertrand",
    "Roux",
    "Vincent",
    "Fournier",
    "Morel",
    "Girard",
    "André",
    "Mercier",
    "Dupont",
    "Lambert",
    "Bonnet",
    "François",
    "Martinez",
    "Légaré",
    "Bélanger",
    "Côté",
    "Gagné",
    "Lévesque",
    "Bérubé",
    "Pelletier",
    "Thériault",
    "Ouellet",
    "Hébert",
    "Gauthier",
    "Ménard",
    "Brière",
    // Scandinavian
    "Andersen",
    "Hansen",
    "Nielsen",
    "Jensen",
    "Pedersen",
    "Larsen",
    "Sørensen",
    "Rasmussen",
    "Jørgensen",
    "Kristiansen",
    "Johansson",
    "Karlsson",
    "Nilsson",
    "Eriksson",
    "Larsson",
    "Olsson",
    "Persson",
    "Svensson",
    "Gustafsson",
    "Lindqvist",
    "Åberg",
    "Ångström",
    "Öberg",
    "Björk",
    "Lindgren",
    "Bergström",
    "Sjöberg",
    "Nordström",
    "Ekström",
    "Halvorsen",
    "Mæland",
    "Løvaas",
    "Bråten",
    "Søndergaard",
    // Spanish and Portuguese
    "Rodríguez",
    "González",
    "Fernández",
    "López",
    "Martínez",
    "Sánchez",
    "Pérez",
    "Gómez",
    "Díaz",
    "Hernández",
    "Álvarez",
    "Jiménez",
    "Ruiz",
    "Moreno",
    "Muñoz",
    "Romero",
    "Navarro",
    "Domínguez",
    "Gutiérrez",
    "Vázquez",
    "Ibáñez",
    "Peña",
    "Núñez",
    "Castaño",
    "Conceição",
    "Gonçalves",
    "Magalhães",
    "Simões",
    "Guimarães",
    "Araújo",
    // Dutch and Flemish
    "de Jong",
    "Jansen",
    "de Vries",
    "van den Berg",
    "van Dijk",
    "Bakker",
    "Visser",
    "Smit",
    "Meijer",
    "de Boer",
    "Mulder",
    "de Groot",
    "Bos",
    "Vos",
    "Peters",
    "Hendriks",
    "van Leeuwen",
    "Dekker",
    "Brouwer",
    "de Wit",
    "Dijkstra",
    "Smits",
    "de Graaf",
    "van der Meer",
    // Italian
    "Rossi",
    "Russo",
    "Ferrari",
    "Esposito",
    "Bianchi",
    "Romano",
    "Colombo",
    "Ricci",
    "Marino",
    "Greco",
    "Bruno",
    "Gallo",
    "Conti",
    "De Luca",
    "Mancini",
    "Costa",
    "Giordano",
    "Rizzo",
    "Lombardi",
    "Moretti",
    "Niccolò",
    "Fabbrì",
    // Irish and Welsh
    "O'Brien",
    "O'Connor",
    "O'Neill",
    "McCarthy",
    "Byrne",
    "Ryan",
    "Doyle",
    "Gallagher",
    "Kennedy",
    "Lynch",
    "Quinn",
    "Ó Súilleabháin",
    "Ó Briain",
    "Llewellyn",
    "Pritchard",
    "Vaughan",
    "Griffiths",
    "Bowen",
};
// People hold indexes into these lists, and draws are scaled by the list length, so adding,
// removing or reordering words changes the generated files.
const char *const kMaleNames[] = {
    "John",     "William", "James",  "George",    "Charles", "Thomas",    "Henry",    "Joseph",
    "Robert",   "Edward",  "Samuel", "David",     "Richard", "Peter",     "Daniel",   "Francis",
    "Walter",   "Arthur",  "Albert", "Frederick", "Johann",  "Friedrich", "Heinrich", "Karl",
    "Wilhelm",  "Jürgen",  "Günter", "Jörg",      "Jean",    "Pierre",    "Louis",    "François",
    "André",    "René",    "Jérôme", "Amédée",    "Noël",    "Lars",      "Nils",     "Anders",
    "Søren",    "Bjørn",   "Jöns",   "Håkan",     "José",    "Juan",      "Andrés",   "Joaquín",
    "Ramón",    "Jesús",   "João",   "Sebastião", "Jan",     "Pieter",    "Hendrik",  "Giovanni",
    "Giuseppe", "Niccolò", "Seán",   "Pádraig",   "Dafydd",  "Iñigo",
};
const char *const kFemaleNames[] = {
    "Mary",      "Elizabeth", "Sarah", "Margaret",  "Anna",     "Catherine",  "Jane",
    "Emma",      "Alice",     "Ellen", "Martha",    "Susan",    "Hannah",     "Frances",
    "Harriet",   "Louisa",    "Clara", "Edith",     "Florence", "Dorothy",    "Maria",
    "Johanna",   "Gertrud",   "Käthe", "Jürgina",   "Dörte",    "Marie",      "Jeanne",
    "Hélène",    "Thérèse",   "Élise", "Geneviève", "Noëlle",   "Cécile",     "Zoë",
    "Ingrid",    "Kirsten",   "Åse",   "Sølvi",     "Märta",    "Björg",      "Karin",
    "Astrid",    "María",     "Lucía", "Inés",      "Begoña",   "Concepción", "Mónica",
    "Conceição", "Fátima",    "Joana", "Grietje",   "Neeltje",  "Giulia",     "Francesca",
    "Maddalena", "Siobhán",   "Máire", "Aoibhín",   "Bronwen",  "Gwenllïan",
};
// A town's position matters beyond the draw: Place derives the region from it and PlaceLine the
// coordinates.
const char *const kTowns[] = {
    "Boston",    "Salem",          "Ipswich",   "Plymouth",  "Hartford",  "New Haven",
    "Albany",    "Kingston",       "Lancaster", "York",      "Chester",   "Bristol",
    "Norwich",   "Exeter",         "Carlisle",  "Durham",    "Inverness", "Perth",
    "Aberdeen",  "Galway",         "Cork",      "Kilkenny",  "Swansea",   "Brecon",
    "München",   "Köln",           "Nürnberg",  "Würzburg",  "Lübeck",    "Göttingen",
    "Osnabrück", "Düsseldorf",     "Zürich",    "Genève",    "Neuchâtel", "Saint-Gallen",
    "Besançon",  "Orléans",        "Nîmes",     "Périgueux", "Angoulême", "Québec",
    "Montréal",  "Trois-Rivières", "Lévis",     "Rimouski",  "Göteborg",  "Malmö",
    "Linköping", "Västerås",       "Örebro",    "Jönköping", "Århus",     "Ålborg",
    "Odense",    "Tromsø",         "Bodø",      "Trondheim", "Málaga",    "Córdoba",
    "León",      "Cádiz",          "Logroño",   "A Coruña",  "Porto",     "Braga",
    "Évora",     "Setúbal",        "Leiden",    "Utrecht",   "Groningen", "Zwolle",
    "Brugge",    "Gent",           "Leuven",    "Firenze",   "Bologna",   "Forlì",
    "Cantù",     "Palermo",        "Torino",    "Trieste",
};
// Place spreads the towns over these regions in proportion to their positions, so the two lists
// have to stay in matching order.
const char *const kRegions[] = {
    "Essex County, Massachusetts, USA",
    "Suffolk, England",
    "Yorkshire, England",
    "Perthshire, Scotland",
    "County Cork, Ireland",
    "Bayern, Deutschland",
    "Nordrhein-Westfalen, Deutschland",
    "Canton de Genève, Suisse",
    "Doubs, France",
    "Québec, Canada",
    "Västergötland, Sverige",
    "Jylland, Danmark",
    "Nordland, Norge",
    "Andalucía, España",
    "Minho, Portugal",
    "Zuid-Holland, Nederland",
    "Vlaanderen, België",
    "Toscana, Italia",
    "Glamorgan, Wales",
};
const char *const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// "after" stands here twice and is therefore drawn twice as often as a word listed once.
const char *const kNoteWords[] = {
    "farmer",      "weaver",    "moved",       "with",        "his",       "her",
    "family",      "to",        "the",         "village",     "of",        "after",
    "before",      "church",    "records",     "show",        "that",      "was",
    "baptised",    "in",        "parish",      "and",         "later",     "married",
    "there",       "emigrated", "by",          "ship",        "from",      "harbour",
    "worked",      "as",        "a",           "carpenter",   "miller",    "blacksmith",
    "school",      "teacher",   "innkeeper",   "soldier",     "served",    "regiment",
    "war",         "returned",  "home",        "inherited",   "land",      "near",
    "river",       "mill",      "sold",        "house",       "bought",    "farm",
    "named",       "after",     "grandfather", "grandmother", "according", "letter",
    "cousin",      "census",    "lists",       "household",   "lodger",    "servant",
    "widow",       "widower",   "remarried",   "died",        "fever",     "buried",
    "churchyard",  "stone",     "reads",       "beloved",     "wife",      "husband",
    "mother",      "father",    "son",         "daughter",    "café",      "fiancée",
    "née",         "señor",     "façade",      "naïve",       "rôle",      "émigré",
    "smörgåsbord", "über",
};
const char *const kSourceKinds[] = {
    "Parish register of",     "Civil registration,", "Census of",         "Land records of",
    "Probate records of",     "Church book of",      "Emigration lists,", "Military muster rolls,",
    "Cemetery inscriptions,", "Notarial records of",
};

// Takes the array by reference, so the length comes from its type. Passing a plain pointer does
// not compile, where a sizeof division would quietly give a wrong number.
template <typename T, size_t N> constexpr uint32_t Count(T (&)[N]) {
    return (uint32_t)N;
}

// ---------------------------------------------------------------- character sets
// UTF-8 of the word lists to Windows ANSI: only Latin-1 letters are used.
std::string ToAnsi(const char *utf8) {
    std::string out;
    for (const unsigned char *p = (const unsigned char *)utf8; *p; ++p) {
        if (*p < 0x80) {
            out += (char)*p;
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            // Joins the low five bits of the lead byte with the low six of the next: "ü" is C3 BC,
            // giving (3 << 6) | 0x3C = 0xFC. The extra step of p then skips the second byte. If
            // the string ended after a lead byte, p[1] would be the closing zero and fail the test
            // above.
            out += (char)(((*p & 0x1F) << 6) | (p[1] & 0x3F));
            ++p;
        } else {
            fprintf(stderr, "gen_gedcom: word list holds a letter outside Latin-1\n");
            exit(2);
        }
    }
    return out;
}

// ANSI letter to ANSEL: a combining mark before the base letter, or a single byte.
struct AnselForm {
    // With base 0 the letter has no separate base and mark alone is written.
    unsigned char ansi, mark, base;
};
const AnselForm kAnsel[] = {
    {0xC0, 0xE1, 'A'}, {0xC8, 0xE1, 'E'}, {0xCC, 0xE1, 'I'}, {0xD2, 0xE1, 'O'}, {0xD9, 0xE1, 'U'},
    {0xE0, 0xE1, 'a'}, {0xE8, 0xE1, 'e'}, {0xEC, 0xE1, 'i'}, {0xF2, 0xE1, 'o'}, {0xF9, 0xE1, 'u'},
    {0xC1, 0xE2, 'A'}, {0xC9, 0xE2, 'E'}, {0xCD, 0xE2, 'I'}, {0xD3, 0xE2, 'O'}, {0xDA, 0xE2, 'U'},
    {0xDD, 0xE2, 'Y'}, {0xE1, 0xE2, 'a'}, {0xE9, 0xE2, 'e'}, {0xED, 0xE2, 'i'}, {0xF3, 0xE2, 'o'},
    {0xFA, 0xE2, 'u'}, {0xFD, 0xE2, 'y'}, {0xC2, 0xE3, 'A'}, {0xCA, 0xE3, 'E'}, {0xCE, 0xE3, 'I'},
    {0xD4, 0xE3, 'O'}, {0xDB, 0xE3, 'U'}, {0xE2, 0xE3, 'a'}, {0xEA, 0xE3, 'e'}, {0xEE, 0xE3, 'i'},
    {0xF4, 0xE3, 'o'}, {0xFB, 0xE3, 'u'}, {0xC3, 0xE4, 'A'}, {0xD1, 0xE4, 'N'}, {0xD5, 0xE4, 'O'},
    {0xE3, 0xE4, 'a'}, {0xF1, 0xE4, 'n'}, {0xF5, 0xE4, 'o'}, {0xC4, 0xE8, 'A'}, {0xCB, 0xE8, 'E'},
    {0xCF, 0xE8, 'I'}, {0xD6, 0xE8, 'O'}, {0xDC, 0xE8, 'U'}, {0xE4, 0xE8, 'a'}, {0xEB, 0xE8, 'e'},
    {0xEF, 0xE8, 'i'}, {0xF6, 0xE8, 'o'}, {0xFC, 0xE8, 'u'}, {0xFF, 0xE8, 'y'}, {0xC5, 0xEA, 'A'},
    {0xE5, 0xEA, 'a'}, {0xC7, 0xF0, 'C'}, {0xE7, 0xF0, 'c'}, {0xD8, 0xFC, 'O'}, {0xF8, 0xB2, 0},
    {0xC6, 0xA5, 0},   {0xE6, 0xB5, 0},
};
// The result can be longer than the input, since an accented letter may turn into two bytes. Line
// calls this on finished lines, so lengths measured elsewhere, as in Note, count ANSI bytes.
std::string ToAnsel(const std::string &ansi) {
    std::string out;
    // The bytes are read as unsigned char because a plain char may be signed, and accented letters
    // would then be negative and pass for ASCII in the test below.
    for (unsigned char c : ansi) {
        if (c < 0x80) {
            out += (char)c;
            continue;
        }
        const AnselForm *f = nullptr;
        for (const AnselForm &a : kAnsel)
            if (a.ansi == c) f = &a;
        if (!f) {
            // Stopping is better than writing an unconverted byte, which a reader would take for
            // some other ANSEL character.
            fprintf(stderr, "gen_gedcom: letter 0x%02X has no ANSEL form\n", c);
            exit(2);
        }
        out += (char)f->mark;
        if (f->base) out += (char)f->base;
    }
    return out;
}

// Keeps the order of the list, so an index drawn with Count of the constant array is valid in the
// converted table too.
std::vector<std::string> Table(const char *const *words, uint32_t n) {
    std::vector<std::string> t;
    for (uint32_t i = 0; i < n; ++i) t.push_back(ToAnsi(words[i]));
    return t;
}

// ---------------------------------------------------------------- the people
struct Person {
    // 0 means no known parents, which works because family numbers start at 1.
    int32_t famc = 0; // family in which the person is a child
    std::vector<int32_t> fams; // families in which the person is a spouse
    // surname and given1 are plain list indexes. given2 is an index plus 1, so that 0 can mean no
    // second name.
    uint16_t surname = 0, given1 = 0, given2 = 0;
    int16_t born = 0; // year
    // male is 0 or 1 and also serves as an index into the arrays by sex in BuildTree.
    uint8_t male = 0, generation = 0;
};
struct Family {
    // Numbers in people, with 0 for an unknown spouse.
    int32_t husb = 0, wife = 0;
    int16_t married = 0;
    std::vector<int32_t> children;
};
std::vector<Person> people(1); // 1-based: people[0] is unused
// Entry 0 is a placeholder here as well, so a family number of 0 can stand for "none" and the real
// count is size() - 1.
std::vector<Family> families(1);

// Appends to people and returns the new number. The append may move the whole vector, so a
// reference to a Person must not be held across this call; the tree code passes numbers for that
// reason.
int32_t NewPerson(bool male, uint16_t surname, int generation, int born) {
    Person p;
    p.male = male;
    p.surname = surname;
    p.generation = (uint8_t)generation;
    p.born = (int16_t)born;
    p.given1 = (uint16_t)Below(male ? Count(kMaleNames) : Count(kFemaleNames));
    p.given2 =
        Chance(450) ? (uint16_t)(1 + Below(male ? Count(kMaleNames) : Count(kFemaleNames))) : 0;
    people.push_back(p);
    return (int32_t)people.size() - 1;
}

// Children per family: 1 to 8, mean near 1.8.
int ChildCount() {
    // Running totals per thousand: entry k is the limit below which u means at most k children.
    // With u = 850 the loop passes 580 and 820 and stops at 910, giving 3. Entry 0 is not read, as
    // k starts at 1.
    static const int kTable[] = {0, 580, 820, 910, 950, 975, 988, 996, 1000};
    uint32_t u = Below(1000);
    int k = 1;
    while (k < 8 && u >= (uint32_t)kTable[k]) ++k;
    return k;
}

// BuildTree replaces this value before the first YearOf call, and WriteSource later takes the
// start years of its registers from it.
int firstYear = 1500;
int YearOf(int generation) {
    return firstYear + 28 * generation;
}

// One family of husband h and wife w (either may be 0), its children in `next`.
void MakeFamily(int32_t h, int32_t w, int generation, int32_t budget, int32_t *used,
                std::vector<int32_t> &next) {
    // At least one of h and w must be a real number, because the surname and the marriage year
    // come from them.
    Family f;
    f.husb = h;
    f.wife = w;
    // The larger birth year belongs to the younger spouse, so neither is under 19 at the wedding.
    // A missing spouse counts as 0 and drops out of the maximum.
    int older = std::max(h ? people[h].born : 0, w ? people[w].born : 0);
    f.married = (int16_t)(older + Between(19, 31));
    // This is the index the family gets when it is appended at the end. It holds because nothing
    // in between adds a family; NewPerson adds only to people.
    int32_t fno = (int32_t)families.size();
    // A filled fams list is also what marks a person as married when BuildTree looks for spouses.
    if (h) people[h].fams.push_back(fno);
    if (w) people[w].fams.push_back(fno);
    // Never more children than the budget has room for. The callers check for ten free places, and
    // one new spouse and eight children need only nine.
    int k = std::min<int32_t>(ChildCount(), budget - *used);
    // Children take the father's surname, or the mother's when there is no father.
    uint16_t surname = h ? people[h].surname : people[w].surname;
    int year = f.married + Between(0, 2);
    for (int i = 0; i < k; ++i) {
        int32_t c = NewPerson(Chance(510), surname, generation + 1, year);
        people[c].famc = fno;
        f.children.push_back(c);
        // The children collected in next form the pool of the following generation.
        next.push_back(c);
        // At least one year lies between siblings, so the children list is in order of birth.
        year += Between(1, 4);
    }
    *used += k;
    families.push_back(std::move(f));
}

// Founders, then one generation after the other, each about 1.35 times the one
// before: people of a generation marry until their children reach that size, about
// one spouse in seven from the same generation of the tree, the others from outside (no
// parents); some remarry. Stops when `budget` people exist; the rest of N are
// people in no family at all.
int BuildTree(int32_t n, int depth) {
    // One in a hundred, rounded down: 10 of 1000 people, and none when n is below 100.
    int32_t reserve = n / 100; // people in no family
    int32_t budget = n - reserve;
    const double growth = 1.35, perPerson = 1.55; // per generation; people per pool person
    double sum = 0;
    // The size of all generations together, measured in founders, if each is 1.35 times the one
    // before.
    for (int g = 0; g < depth; ++g) sum += std::pow(growth, g);
    // Chosen so that the budget runs out after about depth generations. For n = 10000 and depth
    // 14, budget is 9900 and sum about 188, so 9900 / (188 * 1.55) gives 33 founders. Small files
    // get at least 4.
    int32_t founders = std::max<int32_t>(4, (int32_t)(budget / (sum * perPerson)));
    // Puts the last planned generation at about 1990: with depth 14 the founders are born around
    // 1626, and 13 steps of 28 years lead back to 1990.
    firstYear = 1990 - 28 * (depth - 1);
    int32_t used = 0;
    std::vector<int32_t> pool, next;
    for (int32_t i = 0; i < founders && used < budget; ++i, ++used)
        pool.push_back(NewPerson(Chance(500), (uint16_t)Below(Count(kSurnames)), 0,
                                 YearOf(0) + Between(-8, 8)));
    int generation = 0;
    while (used < budget && !pool.empty()) {
        // A Fisher-Yates shuffle written out, because std::shuffle may give another order with
        // another standard library. Children arrive family by family, so without it siblings would
        // stand next to each other in the pool.
        for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[Below((uint32_t)i)]);
        next.clear();
        // Index 0 holds the women and 1 the men, both in the shuffled order.
        std::vector<int32_t> singles[2]; // unmarried of the pool, by sex
        for (int32_t p : pool) singles[people[p].male].push_back(p);
        // These positions only move forward, so the search for spouses passes over each list at
        // most once per generation. Someone passed over is not offered again, but may still marry
        // when their own turn comes.
        size_t nextSingle[2] = {0, 0};
        // For a pool of 33 this is 44.55, rounded up to 45. The last couple may carry the number
        // of children past it.
        size_t target = (size_t)std::ceil((double)pool.size() * growth);
        for (int32_t p : pool) {
            // Ten free places cover a new spouse and the largest family. What is left of the
            // budget when this stops the tree is filled up at the end of the function.
            if (used + 10 > budget || next.size() >= target) break;
            // Someone may already be married here, having been picked as a spouse on an earlier
            // person's turn.
            if (!people[p].fams.empty() || !Chance(780)) continue;
            bool male = people[p].male;
            int32_t spouse = 0;
            if (Chance(150)) { // a spouse from the same generation
                std::vector<int32_t> &other = singles[!male];
                while (nextSingle[!male] < other.size()) {
                    int32_t s = other[nextSingle[!male]++];
                    // Equal famc values mean brother and sister, who must not marry. Founders all
                    // have famc 0, so this also keeps them from marrying one another, and their
                    // spouses come from outside.
                    if (people[s].fams.empty() && people[s].famc != people[p].famc) {
                        spouse = s;
                        break;
                    }
                }
            }
            if (!spouse && !Chance(30)) { // from outside; a few families have one parent
                // The newcomer does not enter the pool and has no parents, so a pedigree ends at
                // this person.
                spouse = NewPerson(!male, (uint16_t)Below(Count(kSurnames)), generation,
                                   people[p].born + Between(-6, 6));
                ++used;
            }
            MakeFamily(male ? p : spouse, male ? spouse : p, generation, budget, &used, next);
            // The room is checked again because the first family has just used some of it.
            // Children of both marriages go into the same next generation.
            if (Chance(120) && used + 10 <= budget) { // remarriage, after the first spouse died
                int32_t second = NewPerson(!male, (uint16_t)Below(Count(kSurnames)), generation,
                                           people[p].born + Between(-2, 12));
                ++used;
                MakeFamily(male ? p : second, male ? second : p, generation, budget, &used, next);
            }
        }
        // The children become the pool, and the old pool's storage is cleared and reused on the
        // next pass. When no child was born the pool is empty and the loop ends.
        pool.swap(next);
        ++generation;
        if (generation >= 20) break;
    }
    // Fills up the reserve and whatever the tree left unused, so that exactly n people exist. They
    // never enter a pool and so get neither FAMC nor FAMS lines.
    while ((int32_t)people.size() - 1 < n) // the rest: people in no family
        NewPerson(Chance(500), (uint16_t)Below(Count(kSurnames)), Between(0, depth - 1),
                  YearOf(Between(0, depth - 1)) + Between(-5, 5));
    return generation;
}

// Lines of the pedigree chart of every individual (the person and all known
// ancestors), for the summary: charts are the bulk of a run with every option on.
double MeanChartLines() {
    // One pass is enough, since each person's total is 1 plus the finished totals of the parents:
    // someone whose two parents have no known parents gets 3. An ancestor reached by two lines of
    // descent is counted twice.
    std::vector<int64_t> lines(people.size(), 0);
    double sum = 0;
    for (size_t i = 1; i < people.size(); ++i) { // parents are always created before children
        int64_t n = 1;
        if (people[i].famc) {
            const Family &f = families[people[i].famc];
            n += (f.husb ? lines[f.husb] : 0) + (f.wife ? lines[f.wife] : 0);
        }
        lines[i] = n;
        sum += (double)n;
    }
    return sum / (double)(people.size() - 1);
}

// ---------------------------------------------------------------- writing
FILE *out = nullptr;
bool ansel = false;
// The word lists as Windows ANSI bytes, filled by main before anything is written.
std::vector<std::string> surnames, maleNames, femaleNames, towns, regions, noteWords;

// Lines gather here and go to the file about a megabyte at a time. Whatever is left after the last
// line has to be written by main.
std::string buffer;
// The single place where text is turned into the output character set. Callers pass ANSI text
// without a line end.
void Line(const std::string &s) {
    buffer += ansel ? ToAnsel(s) : s;
    buffer += "\r\n";
    if (buffer.size() > (1 << 20)) {
        fwrite(buffer.data(), 1, buffer.size(), out);
        buffer.clear();
    }
}
void Line(int level, const char *tag, const std::string &value) {
    std::string s = std::to_string(level) + " " + tag;
    // An empty value adds no space, so a line such as "1 CHAN" ends right after its tag.
    if (!value.empty()) s += " " + value;
    Line(s);
}

std::string Date(int year) {
    // The limits below add up, so the shares are 8% a bare year, 8% ABT, 3% BEF, 2% BET, 3% month
    // and year, and 76% a full date. Days stop at 28, which exists in every month.
    uint32_t u = Below(1000);
    char b[40];
    if (u < 80)
        snprintf(b, sizeof b, "%d", year);
    else if (u < 160)
        snprintf(b, sizeof b, "ABT %d", year);
    else if (u < 190)
        snprintf(b, sizeof b, "BEF %d %s %d", Between(1, 28), kMonths[Below(12)], year);
    else if (u < 210)
        snprintf(b, sizeof b, "BET %d AND %d", year - 2, year + 2);
    else if (u < 240)
        snprintf(b, sizeof b, "%s %d", kMonths[Below(12)], year);
    else
        snprintf(b, sizeof b, "%d %s %d", Between(1, 28), kMonths[Below(12)], year);
    return b;
}
// With --maps every place is followed by its town's coordinates, the same for a
// town wherever it stands and drawn from no random stream, so that the rest of
// the file is what it would be without them.
bool maps = false;
// Passes the town from Place to PlaceLine, which sees only the text. PlaceLine must therefore get
// the result of the latest Place call, as in PlaceLine(Place()).
uint32_t lastTown = 0;
std::string Place() {
    // An empty place leaves lastTown as it was, which does no harm because PlaceLine returns
    // before reading it.
    if (Chance(60)) return "";
    uint32_t t = Below(Count(kTowns));
    lastTown = t;
    // Town 24, München, gives 24 * 19 / 82 = 5, which is Bayern. The result stays below the number
    // of regions because t is below the number of towns.
    return towns[t] + ", " + regions[t * Count(kRegions) / Count(kTowns)];
}
void PlaceLine(const std::string &place) {
    if (place.empty()) return;
    Line(2, "PLAC", place);
    if (!maps) return;
    char lat[16], lon[16];
    // Invented but repeatable figures, not the town's real position. Town 24 gets N59.0056 and
    // W24.3496: 35 + 24, the last four digits of 24 * 7919, then 24 and the last four digits of 24
    // * 104729.
    snprintf(lat, sizeof lat, "N%u.%04u", 35 + lastTown % 25, (lastTown * 7919) % 10000);
    snprintf(lon, sizeof lon, "%c%u.%04u", lastTown % 3 ? 'E' : 'W', lastTown % 40,
             (lastTown * 104729) % 10000);
    Line(3, "MAP", "");
    Line(4, "LATI", lat);
    Line(4, "LONG", lon);
}
// Draws on each call, so two calls for the same person can differ in form, for example one with
// slashes and one without.
std::string Name(int32_t i) {
    const Person &p = people[i];
    const std::vector<std::string> &given = p.male ? maleNames : femaleNames;
    std::string g = given[p.given1];
    // Takes back the 1 that NewPerson added to tell a second name from none.
    if (p.given2) g += " " + given[p.given2 - 1];
    uint32_t u = Below(1000);
    if (u < 2) return ""; // a NAME line without value
    if (u < 4) return g; // a name without slashes
    std::string s = g + " /" + surnames[p.surname] + "/";
    if (u < 25 && p.male) s += " Jr.";
    return s;
}
std::string Sentence(int words) {
    std::string s;
    for (int i = 0; i < words; ++i) {
        const std::string &w = noteWords[Below(Count(kNoteWords))];
        if (i == 0) {
            // Only plain a to z is raised to a capital. An accented first letter, as in "über",
            // stays small.
            s += (char)(w[0] >= 'a' && w[0] <= 'z' ? w[0] - 32 : w[0]);
            s += w.substr(1);
        } else {
            s += " " + w;
        }
    }
    return s + ".";
}
// A note: its first text on the NOTE line, then CONC pieces of a long text split
// inside a word, and CONT lines that start new lines on the page.
void Note(int level, const std::string &head) {
    // head is the complete start of the first line, including its level; the level argument only
    // sets that of the lines below it.
    std::string text = Sentence(Between(4, 30));
    size_t first = std::min<size_t>(text.size(), Between(40, 200));
    Line(head + " " + text.substr(0, first));
    for (size_t at = first; at < text.size();) {
        size_t piece = std::min<size_t>(text.size() - at, Between(30, 200));
        // The pieces join up to the full text without gaps. The text is still one byte per letter
        // here, so a cut cannot separate an ANSEL mark from its base letter.
        Line(level + 1, "CONC", text.substr(at, piece));
        at += piece;
    }
    // k starts at -1, 0, 1 or 2, so half of the notes have no CONT line, a quarter have one and a
    // quarter two.
    for (int k = Between(0, 3) - 1; k > 0; --k) Line(level + 1, "CONT", Sentence(Between(3, 25)));
}

// Cross-reference identifiers: @I12@, or with --words the number in small letters
// (@Ibl@), so that no identifier has digits and every one needs a number of its own.
bool words = false;
// The kind letter keeps the numbers of different record types apart. n starts at 1; with --words,
// 0 would leave the identifier empty.
std::string Xref(char kind, int32_t n) {
    std::string id;
    if (!words) {
        id = std::to_string(n);
    } else {
        // Counts a to z, then aa, ab and so on, with no digit for zero, hence the k - 1. For 28
        // the first step gives 'b' and leaves 1, the second puts 'a' in front: "ab".
        for (uint32_t k = (uint32_t)n; k > 0; k = (k - 1) / 26)
            id.insert(id.begin(), (char)('a' + (k - 1) % 26));
    }
    return std::string("@") + kind + id + "@";
}

int32_t sourceCount = 0, noteCount = 0;
uint32_t inlinePerMille = 10;
// At most 64 texts that later citations may repeat, so that some inline sources occur more than
// once.
std::vector<std::string> recentInline;
long inlineCitations = 0, inlineDistinct = 0;

// Sources: a few big ones (the census, the parish book) carry most citations.
std::string SourcePointer() {
    // Takes 53 random bits, as many as a double holds exactly, and scales them to 0 up to but not
    // including 1.
    double u = (Next() >> 11) * (1.0 / 9007199254740992.0);
    // Squaring favours low numbers: with 200 sources, every u below 0.5 lands in the first 50, so
    // half of the pointers go to a quarter of the records.
    return Xref('S', 1 + (int32_t)(u * u * sourceCount));
}
std::string InlineSource(int year) {
    ++inlineCitations;
    // A repeated text is returned unchanged, with the year it was first made for rather than the
    // year passed in.
    if (!recentInline.empty() && Chance(300))
        return recentInline[Below((uint32_t)recentInline.size())];
    ++inlineDistinct;
    // The running number at the end makes each new text different from all earlier ones, which
    // inlineDistinct relies on as a count.
    std::string s = "Letter of " + maleNames[Below(Count(kMaleNames))] + " " +
                    surnames[Below(Count(kSurnames))] + ", " + std::to_string(Between(1, 28)) +
                    " " + kMonths[Below(12)] + " " + std::to_string(year) +
                    ", private papers no. " + std::to_string(inlineDistinct);
    if (recentInline.size() < 64)
        recentInline.push_back(s);
    else
        recentInline[Below(64)] = s;
    return s;
}
void Citation(int level, int year) {
    // Text citations take this share and pointers the rest. Only pointers can have a PAGE line.
    if (Chance(inlinePerMille)) {
        Line(level, "SOUR", InlineSource(year));
    } else {
        Line(level, "SOUR", SourcePointer());
        if (Chance(500)) Line(level + 1, "PAGE", "p. " + std::to_string(Between(1, 400)));
    }
}
void Change() {
    Line(1, "CHAN", "");
    Line(2, "DATE",
         std::to_string(Between(1, 28)) + " " + kMonths[Below(12)] + " " +
             std::to_string(Between(1998, 2012)));
}
void Event(const char *tag, int year, uint32_t citePerMille) {
    Line(1, tag, "");
    if (!Chance(90)) Line(2, "DATE", Date(year));
    PlaceLine(Place());
    // The year is handed on for the date inside a text citation.
    if (Chance(citePerMille)) Citation(2, year);
}

// ---------------------------------------------------------------- facts
// Christenings, occupations, residences, censuses, burials and a family's
// engagement or divorce. They draw from a random stream of their own, so every
// other line of the file is what it would be without them.
uint64_t factState = 0x6A09E667F3BCC909ull;
const char *const kOccupations[] = {"Farmer",           "Labourer", "Weaver",    "Carpenter",
                                    "Teacher",          "Miner",    "Shoemaker", "Blacksmith",
                                    "Domestic servant", "Clerk",    "Tailor",    "Mariner"};
// Exchanges the two states, so Chance, Date, Place and the rest draw from the fact stream without
// knowing it. Calls must come in pairs: a return between them would leave the main stream swapped
// out.
void FactStream() {
    std::swap(rngState, factState);
}
void Fact(const char *tag, const std::string &value, int year) {
    Line(1, tag, value);
    if (!Chance(100)) Line(2, "DATE", Date(year));
    PlaceLine(Place());
    if (Chance(300)) {
        // Spreads evenly over all sources, unlike SourcePointer, and never makes a text citation.
        Line(2, "SOUR", Xref('S', 1 + (int32_t)Below((uint32_t)sourceCount)));
        if (Chance(500)) Line(3, "PAGE", "entry " + std::to_string(Between(1, 900)));
    }
}
// age is the age at death drawn by WriteIndividual, so the dated facts fall between birth and
// death.
void PersonFacts(const Person &p, int age) {
    FactStream();
    if (Chance(500)) Fact("CHR", "", p.born);
    // The age test also protects Between(16, age), which needs age to be at least 16.
    if (age >= 16 && Chance(500))
        Fact("OCCU", kOccupations[Below(Count(kOccupations))], p.born + Between(16, age));
    if (Chance(300)) Fact("RESI", "", p.born + Between(0, age));
    if (Chance(200)) Fact("CENS", "", p.born + Between(0, age));
    // Uses the same year limit as the DEAT event, so nobody is buried in 2012 or later. Someone
    // born in 1950 with age 70 gets neither.
    if (p.born + age < 2012 && Chance(400)) Fact("BURI", "", p.born + age);
    FactStream();
}
void FamilyFacts(int year) {
    FactStream();
    if (Chance(50)) Fact("ENGA", "", year - 1);
    if (Chance(30)) Fact("DIV", "", year + Between(1, 20));
    FactStream();
}

void WriteIndividual(int32_t i) {
    const Person &p = people[i];
    Line("0 " + Xref('I', i) + " INDI");
    // Two people in a thousand have no NAME line at all, besides those whose NAME line is empty.
    if (!Chance(2)) Line(1, "NAME", Name(i));
    Line(1, "SEX", p.male ? "M" : "F");
    if (Chance(940)) Event("BIRT", p.born, 350);
    // About 15% die as small children and the others between 20 and 95. The age is drawn even when
    // no death is written, because PersonFacts needs it.
    int age = Chance(150) ? Between(0, 5) : Between(20, 95);
    if (p.born + age < 2012 && Chance(900)) Event("DEAT", p.born + age, 250);
    PersonFacts(p, age);
    if (Chance(100)) Citation(1, p.born);
    // A fifth carry their own note. Of the others 4% point to a shared note record, about 3% of
    // everybody.
    if (Chance(200))
        Note(1, "1 NOTE");
    else if (Chance(40))
        Line(1, "NOTE", Xref('N', 1 + (int32_t)Below(noteCount)));
    if (Chance(50)) {
        Line(1, "OBJE", "");
        Line(2, "FORM", "jpeg");
        char file[80];
        // Two styles of path, an absolute Windows one with backslashes and a relative one with
        // slashes.
        if (Chance(500))
            snprintf(file, sizeof file, "C:\\Genealogy\\Photos\\I%06d.JPG", i);
        else
            snprintf(file, sizeof file, "photos/%s/i%d.jpg", Chance(500) ? "scans" : "old", i);
        Line(2, "FILE", file);
        Line(2, "TITL", "Portrait of " + Name(i) + ", about " + std::to_string(p.born + 25));
    }
    // These pointers mirror the HUSB, WIFE and CHIL lines of WriteFamily, as MakeFamily sets both
    // sides together.
    for (int32_t f : p.fams) Line(1, "FAMS", Xref('F', f));
    if (p.famc) Line(1, "FAMC", Xref('F', p.famc));
    Change();
}
void WriteFamily(int32_t n) {
    const Family &f = families[n];
    Line("0 " + Xref('F', n) + " FAM");
    if (f.husb) Line(1, "HUSB", Xref('I', f.husb));
    if (f.wife) Line(1, "WIFE", Xref('I', f.wife));
    if (Chance(850)) Event("MARR", f.married, 300);
    FamilyFacts(f.married);
    for (int32_t c : f.children) Line(1, "CHIL", Xref('I', c));
    if (Chance(100))
        Note(1, "1 NOTE");
    else if (Chance(100))
        Line(1, "NOTE", Xref('N', 1 + (int32_t)Below(noteCount)));
    Change();
}
void WriteSource(int32_t n) {
    Line("0 " + Xref('S', n) + " SOUR");
    uint32_t t = Below(Count(kTowns));
    int from = firstYear + 20 * (int)Below(20);
    // The kinds take turns by record number, so all ten occur evenly.
    Line(1, "TITL",
         std::string(kSourceKinds[n % Count(kSourceKinds)]) + " " + towns[t] + ", " +
             std::to_string(from) + "-" + std::to_string(from + 50 + (int)Below(50)));
    if (Chance(500)) Line(1, "ABBR", towns[t] + " " + std::to_string(n));
    if (Chance(600)) Line(1, "AUTH", surnames[Below(Count(kSurnames))] + " Historical Society");
    if (Chance(400)) Line(1, "PUBL", "Microfilm " + std::to_string(100000 + Next() % 900000));
    Change();
}
void WriteNoteRecord(int32_t n) {
    // Level 0 here puts the CONC and CONT lines of the record at level 1.
    Note(0, "0 " + Xref('N', n) + " NOTE");
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        fprintf(stderr,
                "usage: gen_gedcom N SEED OUT [--ansel] [--words] [--maps] [--inline PERMILLE]\n"
                "  N individuals, SEED any number; the same arguments write the same bytes.\n"
                "  --words: identifiers without digits (@Iabc@), so every one is renumbered.\n"
                "  --maps: every place followed by its town's coordinates (MAP, LATI, LONG).\n"
                "  --inline: citations given as text instead of a pointer, per thousand"
                " (default 10).\n");
        return 64;
    }
    // Text that is not a number becomes 0 and is refused by the range check below.
    long n = atol(argv[1]);
    // The multiplier is odd, so different 64-bit seeds give different starting states even when
    // the product wraps. It must be set before BuildTree makes the first draw.
    rngState = strtoull(argv[2], nullptr, 10) * 0x2545F4914F6CDD1Dull + 1;
    // Options are read only after the three fixed arguments, in any order. An --inline without a
    // value after it ends up as an unknown argument.
    for (int a = 4; a < argc; ++a) {
        if (!strcmp(argv[a], "--ansel"))
            ansel = true;
        else if (!strcmp(argv[a], "--words"))
            words = true;
        else if (!strcmp(argv[a], "--maps"))
            maps = true;
        else if (!strcmp(argv[a], "--inline") && a + 1 < argc)
            inlinePerMille = (uint32_t)atoi(argv[++a]);
        else {
            fprintf(stderr, "gen_gedcom: unknown argument %s\n", argv[a]);
            return 64;
        }
    }
    if (n < 10 || n > 20000000) {
        fprintf(stderr, "gen_gedcom: N must lie between 10 and 20000000\n");
        return 64;
    }
    surnames = Table(kSurnames, Count(kSurnames));
    maleNames = Table(kMaleNames, Count(kMaleNames));
    femaleNames = Table(kFemaleNames, Count(kFemaleNames));
    towns = Table(kTowns, Count(kTowns));
    regions = Table(kRegions, Count(kRegions));
    noteWords = Table(kNoteWords, Count(kNoteWords));

    // Two more generations for each power of ten: 10000 people give 6 + 2 * 4 = 14. Below 100
    // people the lower limit of 10 applies.
    int depth = std::clamp(6 + 2 * (int)std::log10((double)n), 10, 20);
    int generations = BuildTree((int32_t)n, depth);
    // Both counts must be set before the first record is written, because pointers are drawn from
    // 1 up to them. The loops below write every one of those records, so each pointer has a
    // target.
    sourceCount = std::max<int32_t>(20, (int32_t)(n / 50));
    noteCount = std::max<int32_t>(10, (int32_t)(n / 40));

    // Binary mode, since Line writes "\r\n" itself and text mode on Windows would add another
    // carriage return.
    out = fopen(argv[3], "wb");
    if (!out) {
        perror(argv[3]);
        return 1;
    }
    Line("0 HEAD");
    Line(1, "SOUR", "KINLOOM_BENCH");
    Line(2, "VERS", "1.0");
    Line(1, "DEST", "ANY");
    // A fixed date, as today's would make the bytes differ from run to run.
    Line(1, "DATE", "1 JAN 2024");
    Line(1, "GEDC", "");
    Line(2, "VERS", "5.5");
    Line(2, "FORM", "LINEAGE-LINKED");
    if (ansel) Line(1, "CHAR", "ANSEL");
    for (int32_t i = 1; i < (int32_t)people.size(); ++i) WriteIndividual(i);
    for (int32_t f = 1; f < (int32_t)families.size(); ++f) WriteFamily(f);
    for (int32_t s = 1; s <= sourceCount; ++s) WriteSource(s);
    for (int32_t k = 1; k <= noteCount; ++k) WriteNoteRecord(k);
    Line("0 TRLR");
    // Writes what Line still holds, including the trailer.
    fwrite(buffer.data(), 1, buffer.size(), out);
    // fclose can still fail while flushing the library's own buffer, for instance on a full disk.
    if (fclose(out) != 0) {
        perror(argv[3]);
        return 1;
    }
    fprintf(stderr,
            "gen_gedcom: %ld individuals, %zu families, %d generations, %d source records, "
            "%d note records, %ld text citations (%ld distinct), %.1f lines per pedigree chart\n",
            n, families.size() - 1, generations, sourceCount, noteCount, inlineCitations,
            inlineDistinct, MeanChartLines());
    return 0;
}
