// The kinds of fact Kinloom shows with `facts` 'Y': the GEDCOM tags of the
// christenings, burials, occupations and other facts of a person, and the
// family facts besides the marriage, each with its code in the fact lines of
// the record store and the label text it is shown with. The reader finds a
// kind by its tag, the page builders by its code.
#include <cstring>

#include "conversion/store/store.h"

static const FactKind aFactKinds[] = {
    {"CHR", 101, schristened, false},
    {"BAPM", 102, schristened, false},
    {"CHRA", 103, schristened, false},
    {"BURI", 104, sburied, false},
    {"CREM", 105, sburied, false},
    {"OCCU", 106, soccupation, false},
    {"RESI", 107, sresidence, false},
    {"TITL", 108, stitle, false},
    {"EDUC", 109, seducation, false},
    {"RELI", 110, sreligion, false},
    {"EMIG", 111, semigrated, false},
    {"IMMI", 112, simmigrated, false},
    {"CENS", 113, scensus, false},
    {"PROB", 114, sprobate, false},
    {"WILL", 115, swill, false},
    {"EVEN", 116, sevent, false},
    {"DIV", 120, sdivorced, true},
    {"ENGA", 121, sengaged, true},
    {"MARB", 122, smarriagebanns, true},
    {"MARC", 123, smarriagecontract, true},
    {"MARL", 124, smarriagelicence, true},
    {"MARS", 125, smarriagesettlement, true},
    {"EVEN", 126, sevent, true},
    // Events added since, each with a label of its own.
    {"ADOP", 130, sadopted, false},
    {"ORDN", 131, sordained, false},
    {"GRAD", 132, sgraduated, false},
    {"NATU", 133, snaturalised, false},
    {"RETI", 134, sretired, false},
    {"CONF", 135, sconfirmed, false},
    {"FCOM", 136, sfirstcommunion, false},
    {"BARM", 137, sbarmitzvah, false},
    {"BASM", 138, sbatmitzvah, false},
    {"BLES", 139, sblessed, false},
    {"BAPL", 140, sldsbaptism, false},
    {"CONL", 141, sldsconfirmation, false},
    {"ENDL", 142, sldsendowment, false},
    {"SLGC", 143, ssealedtoparents, false},
    {"ANUL", 150, sannulled, true},
    {"SLGS", 151, ssealedtospouse, true},
    // Attributes, and further family events.
    {"DSCR", 144, sdescription, false},
    {"PROP", 145, sproperty, false},
    {"NATI", 146, snationality, false},
    {"CAST", 147, scaste, false},
    {"NCHI", 148, schildrencount, false},
    {"NMR", 149, smarriagecount, false},
    {"FACT", 155, sevent, false},
    {"CENS", 152, scensus, true},
    {"NCHI", 153, schildrencount, true},
    {"RESI", 154, sresidence, true},
    {"FACT", 156, sevent, true},
    // Not found by their tag: the reader gives these codes to a NICK under a NAME,
    // to a further NAME, and to a second or later birth, death or marriage.
    {"", kFactNickname, sknownas, false},
    {"", kFactAlsoKnownAs, salsoknownas, false},
    {"", kFactRepeatedBirth, sborn, false},
    {"", kFactRepeatedDeath, sdied, false},
    {"", kFactRepeatedMarriage, smarried, true},
};

const FactKind *FindFactKind(const char *tag, bool fFamily) {
    if (!tag) return nullptr;
    char t[5];
    size_t n = 0;
    while (n < 4 && tag[n] && tag[n] != ' ') {
        t[n] = tag[n];
        ++n;
    }
    t[n] = '\0';
    if (n == 0) return nullptr;
    for (const FactKind &k : aFactKinds)
        if (k.fFamily == fFamily && strcmp(k.tag, t) == 0) return &k;
    return nullptr;
}

const FactKind *FactKindOf(int16_t code) {
    for (const FactKind &k : aFactKinds)
        if (k.code == code) return &k;
    return nullptr;
}
