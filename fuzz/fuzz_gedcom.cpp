// Fuzz target: one whole conversion run (reader, validation, every page builder)
// on the input as the GEDCOM file, with notes, sources, photos, facts, Soundex
// codes, subdirectories and the pedigree chart of individual 1. Besides the
// sanitizers it checks what every run promises: a known result code, no work
// file left behind, and no text of the file turned into markup on a page.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "conversion/kinloom.h"
#include "conversion/store/store.h"
#include "fuzz_folder.h"
#include "testsupport/markup.h"

// Aborts when a page holds markup that came from the file.
static void CheckMarkup(const std::filesystem::path &page) {
    std::ifstream in(page, std::ios::binary);
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string foreign = testsupport::ForeignMarkup(html);
    if (!foreign.empty()) {
        fprintf(stderr, "%s: markup from the file: %.200s\n", page.c_str(), foreign.c_str());
        abort();
    }
}

static void CheckPages() {
    std::error_code ec;
    for (const auto &e : std::filesystem::recursive_directory_iterator("html", ec))
        if (e.is_regular_file() && e.path().extension() == ".htm") CheckMarkup(e.path());
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzfolder::Enter();
    setenv("SOURCE_DATE_EPOCH", "946684800", 1); // the same credit line for every input
    return 0;
}

static void SetRunSettings() {
    ResetKinloomState();
    AssignDefaultSettings();
    TextCopy(email, "fuzz@example.org");
    TextCopy(home, "https://example.org/fuzz/");
    TextCopy(gedfile, "input.ged");
    notes = sources = photos = facts = soundex = subdirs = ucsurname = 'Y';
    // One chart only: a chart may hold 100000 lines, and a small file can give
    // every individual one that large (testdata/hostile/implex_20_generations.ged).
    pedigreeall = 'N';
    TextCopy(pedigreelist, "1");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzzfolder::WriteInput("input.ged", data, size);
    SetRunSettings();
    int16_t rc = CreateKinloom();
    // 0 built, 1 no family tree (no HEAD, or no one in it), 2 long tag names, 5 a
    // dangling link, 7 an ancestry loop; anything else (a page or work file that
    // could not be written) is a fault here.
    if (rc != RC_OK && rc != RC_GEDCOM_NOT_OPENED && rc != RC_LONG_TAGS &&
        rc != RC_INVALID_GEDCOM && rc != RC_ANCESTRY_LOOP) {
        fprintf(stderr, "unexpected result code %d\n", rc);
        abort();
    }
    for (const char *name : aWorkFileNames) {
        if (access(name, F_OK) == 0) {
            fprintf(stderr, "work file %s left after the run\n", name);
            abort();
        }
    }
    CheckPages();
    fuzzfolder::Empty();
    return 0;
}
