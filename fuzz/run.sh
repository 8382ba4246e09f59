#!/bin/sh
# Runs libFuzzer targets one after another for a bounded time each:
#   run.sh BIN_DIR SECONDS WORK_DIR [TARGET...]
# Seeds are the project's fixtures (not testdata/hostile: its files are slow on
# purpose, and the hostile-input test runs them); new inputs go to
# WORK_DIR/corpus/TARGET, crashes and hangs (25 s for one input) to
# WORK_DIR/artifacts/. Exits non-zero when a target failed.
set -u
bin=$1 seconds=$2
mkdir -p "$3" && work=$(cd "$3" && pwd) && bin=$(cd "$bin" && pwd) || exit 1
shift 3
src=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- fuzz_gedcom fuzz_config fuzz_charset fuzz_pedigree_list fuzz_thumbnail

seeds_of() {
  case $1 in
    fuzz_gedcom) echo "$src/testdata/reader $src/testdata/facts $src/fuzz/seeds/gedcom $src/examples/family.ged" ;;
    fuzz_config) echo "$src/fuzz/seeds/config $src/examples/kinloom.cfg" ;;
    fuzz_charset) echo "$src/testdata/reader $src/fuzz/seeds/charset" ;;
    fuzz_pedigree_list) echo "$src/fuzz/seeds/pedigree" ;;
    fuzz_thumbnail) echo "$src/fuzz/seeds/pictures" ;;
  esac
}
options_of() {
  case $1 in
    fuzz_gedcom) echo "-dict=$src/fuzz/gedcom.dict -max_len=16384" ;;
    fuzz_config) echo "-max_len=4096" ;;
    fuzz_charset) echo "-max_len=600" ;;
    fuzz_pedigree_list) echo "-max_len=300" ;;
    fuzz_thumbnail) echo "-max_len=65536" ;;
  esac
}

failed=0
for t in "$@"; do
  corpus=$work/corpus/$t
  mkdir -p "$corpus" "$work/artifacts" "$work/tmp/$t"
  # libFuzzer takes folders only as corpus: single seed files are gathered into one.
  single=$work/seeds/$t
  rm -rf "$single" && mkdir -p "$single"
  seeds=$single
  for s in $(seeds_of "$t"); do
    if [ -d "$s" ]; then seeds="$seeds $s"; elif [ -f "$s" ]; then cp "$s" "$single/"; fi
  done
  log=$work/$t.log
  echo "== $t: $seconds s"
  # shellcheck disable=SC2046,SC2086
  TMPDIR=$work/tmp/$t ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1 \
    "$bin/$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/$t-" $(options_of "$t") "$corpus" $seeds >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "   exit $rc, ${runs:-?} runs, corpus $(ls "$corpus" | wc -l) files"
  if [ $rc -ne 0 ]; then
    failed=1
    grep -E 'ERROR|SUMMARY|Test unit written|ALARM|abort' "$log" | head -20
    echo "   full output: $log"
  fi
  rm -rf "$work/tmp/$t"
done
exit $failed
