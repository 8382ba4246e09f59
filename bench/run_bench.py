#!/usr/bin/env python3
"""Kinloom's benchmark: time and memory of kinloom-batch beside the file-system limit.

For each N it generates a synthetic GEDCOM file (bench/gen_gedcom) and, with the
default settings, with every option on, and with the default settings on the same
tree whose identifiers have no digits ("renumbered": every record gets a fresh
number), and with the place pages of a modern site on the same tree with the
coordinates of its places ("places, modern, maps": every place page with its
map, and the places index with a map of them all), runs kinloom-batch and the limit program (bench/limit, which writes the
files of the site Kinloom just wrote again, one create, write and close each) in turn: Kinloom, limit, Kinloom, limit, ...
Each pair gives one ratio, Kinloom's wall time over the limit's, and the median of
those ratios is reported; pairing keeps a drift of the machine's speed during the
measurement out of the ratio. It records the wall and CPU seconds and the peak
resident memory of each Kinloom run (bench/measure: wait4, the child's own rusage),
the files and bytes of the site, and the machine's load average at the start.
Prints the table and writes it to OUT/results.md. Used by `make bench`.
"""
import argparse
import os
import platform
import shutil
import statistics
import subprocess
import sys
import time

# The credit line carries a date; a fixed one makes sites comparable byte for byte.
DATE_EPOCH = "1700000000"
ADDRESSES = ["EMAIL=bench@example.org", "HOME=https://example.org/bench/"]
SETTINGS = {
    "default": [],
    "all options": ["NOTES=Y", "PHOTOS=Y", "PEDIGREEALL=Y", "SUBDIRS=Y", "UCSURNAME=Y",
                    "SOUNDEX=Y", "SOURCES=Y", "FACTS=Y"],
    "search": ["SEARCH=Y"],
    "descendants": ["SUBDIRS=Y", "DESCENDANTS=Y"],
    "places": ["FACTS=Y", "PLACES=Y"],
}
# The same with the modern pages: kept within the classic every-option row's target.
SETTINGS["all options, modern"] = SETTINGS["all options"] + ["MODERN=Y"]
# The working folder holds the one fragment a real one usually has (the example
# folder ships it): the character set of the pages.
META = '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">\n'
PEAK_TARGET_KB = 6 * 1024
RATIO_TARGETS = {"default": 3.0, "all options": 3.5, "all options, modern": 3.5}  # at 100,000


def machine():
    model = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return "%s, %d CPUs (nproc), %s %s" % (model, os.cpu_count() or 0, platform.system(),
                                           platform.release())


def tree_size(root):
    files = size = 0
    for dirpath, _, names in os.walk(root):
        for n in names:
            files += 1
            size += os.lstat(os.path.join(dirpath, n)).st_size
    return files, size


def run_child(measure, argv, env, output):
    """Runs argv under bench/measure with its output into the file `output`; returns
    (status, wall seconds, CPU seconds, peak RSS in KB, output)."""
    res = subprocess.run([measure, output] + argv, env=env, check=True, capture_output=True,
                         text=True).stdout.split()
    with open(output, errors="replace") as f:
        text = f.read()
    return int(res[0]), float(res[1]), float(res[2]), int(res[3]), text


def batch_supports(batch, flag):
    try:
        text = subprocess.run([batch, "--help"], capture_output=True, text=True,
                              errors="replace").stdout
    except OSError:
        return False
    return flag in text


def generate(gen, n, seed, path, flags=()):
    stamp = path + ".args"
    args = "%d %d %d %s" % (n, seed, int(os.stat(gen).st_mtime), " ".join(flags))
    if os.path.exists(path) and os.path.exists(stamp) and open(stamp).read() == args:
        return
    print("generating %d individuals %s..." % (n, " ".join(flags)), flush=True)
    subprocess.run([gen, str(n), str(seed), path] + list(flags), check=True)
    with open(stamp, "w") as f:
        f.write(args)


def kinloom_argv(batch, workdir, gedcom, extra, quiet):
    os.makedirs(workdir, exist_ok=True)
    with open(os.path.join(workdir, "meta.htm"), "w", newline="\n") as f:
        f.write(META)
    argv = [batch, "-C", workdir]
    if quiet:
        argv.append("--quiet")
    for s in ADDRESSES + extra:
        argv += ["--set", s]
    argv.append(os.path.relpath(gedcom, workdir))
    return argv


def run_kinloom(measure, argv, workdir, fresh=True, epoch=DATE_EPOCH):
    if fresh:
        shutil.rmtree(os.path.join(workdir, "html"), ignore_errors=True)
    os.sync()  # the pages of the run before are not still being written out
    env = dict(os.environ, SOURCE_DATE_EPOCH=epoch)
    rc, wall, cpu, peak, text = run_child(measure, argv, env, workdir + ".out")
    if rc != 0:
        sys.exit("kinloom-batch failed with %d in %s:\n%s" % (rc, workdir, text))
    return wall, cpu, peak


def run_limit(limit, gedcom, site, scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    os.sync()
    out = subprocess.run([limit, gedcom, site, scratch], check=True, capture_output=True,
                         text=True).stdout.split()
    shutil.rmtree(scratch, ignore_errors=True)
    return float(out[0])


def bench_pairs(measure, batch, limit, workdir, gedcom, extra, runs, quiet, scratch):
    """Kinloom and the limit in turn, `runs` pairs; the ratio is taken pair by pair."""
    argv = kinloom_argv(batch, workdir, gedcom, extra, quiet)
    walls, cpus, peaks, limits, ratios = [], [], [], [], []
    for _ in range(runs):
        wall, cpu, peak = run_kinloom(measure, argv, workdir)
        lim = run_limit(limit, gedcom, os.path.join(workdir, "html"), scratch)
        walls.append(wall)
        cpus.append(cpu)
        peaks.append(peak)
        limits.append(lim)
        ratios.append(wall / lim if lim > 0 else 0)
    files, size = tree_size(os.path.join(workdir, "html"))
    return {"wall": statistics.median(walls), "cpu": statistics.median(cpus),
            "peak": max(peaks), "files": files, "bytes": size, "walls": walls,
            "limit": statistics.median(limits), "ratio": statistics.median(ratios),
            "ratios": ratios}


def files_written(workdir):
    """The count of files the last run wrote, from its log's "Files written=N" line."""
    try:
        with open(os.path.join(workdir, "kinloom.log"), errors="replace") as f:
            for line in f:
                if line.startswith("Files written="):
                    return int(line.split("=", 1)[1].split(",", 1)[0])
    except (OSError, ValueError):
        pass
    return -1


def edited_copy(gedcom, path):
    """The tree with one birth date changed: the first DATE line's year plus one."""
    with open(gedcom, encoding="utf-8", errors="surrogateescape") as f:
        lines = f.readlines()
    for i, line in enumerate(lines):
        if line.startswith("2 DATE ") and line.rstrip()[-4:].isdigit():
            lines[i] = line.rstrip()[:-4] + str(int(line.rstrip()[-4:]) + 1) + "\n"
            break
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.writelines(lines)
    return path


def bench_reruns(measure, batch, limit, workdir, gedcom, extra, runs, quiet, scratch):
    """A first run into an empty html/, then the same run again a day later, with
    nothing changed or with one birth date changed; each rerun is paired with its
    first run and with the limit."""
    edited = edited_copy(gedcom, gedcom + ".edited")
    later = str(int(DATE_EPOCH) + 86400)
    rows = []
    for name, second in (("rerun, no change", gedcom), ("rerun, one edit", edited)):
        firsts, walls, cpus, peaks, limits, ratios, vs_first, written = [], [], [], [], [], [], [], []
        for _ in range(runs):
            first, _, _ = run_kinloom(measure, kinloom_argv(batch, workdir, gedcom, extra, quiet),
                                      workdir)
            wall, cpu, peak = run_kinloom(
                measure, kinloom_argv(batch, workdir, second, extra, quiet), workdir,
                fresh=False, epoch=later)
            written.append(files_written(workdir))
            lim = run_limit(limit, gedcom, os.path.join(workdir, "html"), scratch)
            firsts.append(first)
            walls.append(wall)
            cpus.append(cpu)
            peaks.append(peak)
            limits.append(lim)
            ratios.append(wall / lim if lim > 0 else 0)
            vs_first.append(wall / first if first > 0 else 0)
        files, size = tree_size(os.path.join(workdir, "html"))
        rows.append({"settings": name, "wall": statistics.median(walls),
                     "cpu": statistics.median(cpus), "peak": max(peaks), "files": files,
                     "bytes": size, "walls": walls, "limit": statistics.median(limits),
                     "ratio": statistics.median(ratios), "ratios": ratios,
                     "first": statistics.median(firsts), "vs_first": statistics.median(vs_first),
                     "written": max(written)})
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", required=True,
                    help="folder with kinloom-batch, gen_gedcom, limit, measure")
    ap.add_argument("--out", required=True, help="folder for the GEDCOM files, sites, results")
    ap.add_argument("--sizes", default="1000,10000,100000")
    ap.add_argument("--runs", type=int, default=5, help="pairs of runs per N and settings")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    batch = os.path.join(a.bin, "kinloom-batch")
    gen, limit = os.path.join(a.bin, "gen_gedcom"), os.path.join(a.bin, "limit")
    measure = os.path.join(a.bin, "measure")
    for p in (batch, gen, limit, measure):
        if not os.access(p, os.X_OK):
            sys.exit("missing %s: build it first (make bench builds everything)" % p)
    quiet = batch_supports(batch, "--quiet")
    os.makedirs(a.out, exist_ok=True)
    out = os.path.abspath(a.out)

    load = os.getloadavg()
    rows = []
    header = ("| N | settings | Kinloom wall s (median) | CPU s | peak memory | files | bytes "
              "| limit s (median) | ratio (median of pairs) |")
    print("load average at the start: %.2f %.2f %.2f" % load)
    print(header.replace("| ", "").replace(" |", " ").strip())
    for n in [int(x) for x in a.sizes.split(",")]:
        folder = os.path.join(out, str(n))
        os.makedirs(folder, exist_ok=True)
        gedcom = os.path.join(folder, "tree.ged")
        generate(gen, n, a.seed, gedcom)
        # The same tree with identifiers that have no digits: every record of the
        # file needs a fresh number (the map of record numbers at its largest).
        renumbered = os.path.join(folder, "tree-words.ged")
        generate(gen, n, a.seed, renumbered, ["--words"])
        # The same tree with the coordinates of its places, for the maps.
        mapped = os.path.join(folder, "tree-maps.ged")
        generate(gen, n, a.seed, mapped, ["--maps"])
        cases = [(name, extra, gedcom) for name, extra in SETTINGS.items()]
        cases.append(("renumbered", [], renumbered))
        cases.append(("places, modern, maps", ["FACTS=Y", "PLACES=Y", "MODERN=Y"], mapped))
        for name, extra, gedcom in cases:
            workdir = os.path.join(folder, name.replace(" ", "-"))
            k = bench_pairs(measure, batch, limit, workdir, gedcom, extra, a.runs, quiet,
                            os.path.join(folder, "limit-out"))
            k.update(n=n, settings=name)
            rows.append(k)
            print("%d %s: %.2f s wall, %.2f s CPU, %.1f MB peak, %d files, %d bytes, "
                  "limit %.2f s, ratio %.2f  (ratios %s)" %
                  (n, name, k["wall"], k["cpu"], k["peak"] / 1024, k["files"], k["bytes"],
                   k["limit"], k["ratio"], " ".join("%.2f" % r for r in k["ratios"])),
                  flush=True)
        workdir = os.path.join(folder, "rerun")
        for k in bench_reruns(measure, batch, limit, workdir, gedcom, [], a.runs, quiet,
                              os.path.join(folder, "limit-out")):
            k.update(n=n)
            rows.append(k)
            print("%d %s: %.2f s wall (first run %.2f s, %.2f of it), %d files written, "
                  "%.1f MB peak, limit %.2f s, ratio %.2f" %
                  (n, k["settings"], k["wall"], k["first"], k["vs_first"], k["written"],
                   k["peak"] / 1024, k["limit"], k["ratio"]), flush=True)

    lines = ["# Kinloom benchmark", "",
             "Machine: %s." % machine(),
             "Run on %s, load average at the start %.2f %.2f %.2f. Kinloom and the limit "
             "ran in turn, %d pairs for each row; the ratio is the median of the pairs' "
             "ratios, the times medians, the peak memory the highest." %
             ((time.strftime("%Y-%m-%d %H:%M"),) + load + (a.runs,)), "",
             header, "|---|---|---:|---:|---:|---:|---:|---:|---:|"]
    for r in rows:
        lines.append("| %d | %s | %.2f | %.2f | %.1f MB | %d | %d | %.2f | %.2f |" %
                     (r["n"], r["settings"], r["wall"], r["cpu"], r["peak"] / 1024, r["files"],
                      r["bytes"], r["limit"], r["ratio"]))
    reruns = [r for r in rows if "first" in r]
    if reruns:
        lines += ["", "Reruns in the same folder a day later (default settings), each paired "
                  "with a first run into an empty html/:", "",
                  "| N | rerun | wall s | first run s | rerun / first run | files written |",
                  "|---|---|---:|---:|---:|---:|"]
        for r in reruns:
            lines.append("| %d | %s | %.2f | %.2f | %.2f | %d |" %
                         (r["n"], r["settings"], r["wall"], r["first"], r["vs_first"],
                          r["written"]))
    lines += ["", "Targets: peak memory at most 6 MB at every N; at 100,000 people a ratio of "
              "at most 3.0 (default settings) and 3.5 (all options, classic or modern)."]
    misses = [r for r in rows if r["peak"] > PEAK_TARGET_KB or
              (r["n"] == 100000 and r["settings"] in RATIO_TARGETS and
               r["ratio"] > RATIO_TARGETS[r["settings"]])]
    for r in misses:
        lines.append("- missed: N=%d, %s (%.1f MB, ratio %.2f)" %
                     (r["n"], r["settings"], r["peak"] / 1024, r["ratio"]))
    text = "\n".join(lines) + "\n"
    with open(os.path.join(out, "results.md"), "w") as f:
        f.write(text)
    print()
    print(text)


if __name__ == "__main__":
    main()
