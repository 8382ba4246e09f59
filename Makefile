# Kinloom front door: `make`, `make test`, `make demo`, `make gui`, `make install`,
# `make package`.
# Every target first installs the Debian packages it needs (apt-get update first).

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
BENCH_OUT  ?= $(BUILD)/bench
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

BUILD_PKGS := g++ cmake make pkg-config libxxhash-dev libgtest-dev libfltk1.3-dev libxcursor-dev libxinerama-dev \
              libjpeg62-turbo-dev libpng-dev libjs-leaflet
PKG_PKGS   := $(BUILD_PKGS) dpkg-dev
TEST_PKGS  := $(PKG_PKGS) xvfb xdotool imagemagick fonts-dejavu-core xdg-utils chromium clang-14 libclang-rt-14-dev \
              groff-base desktop-file-utils clang-format libxml2-utils default-jre-headless
BENCH_PKGS := g++ cmake make python3 libxxhash-dev libjpeg62-turbo-dev libpng-dev libjs-leaflet
FUZZ_PKGS  := g++ cmake make libxxhash-dev clang-14 libclang-rt-14-dev libjpeg62-turbo-dev libpng-dev
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 5

define ensure_packages
	@missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

PREFIX     ?= /usr/local
DESTDIR    ?=
PKG_BUILD  ?= build-pkg

.PHONY: all build deps test-deps node-deps test demo gui clean bench bench-large bench-build fuzz fuzz-build fuzz-smoke \
        install package format format-check

all: build

deps:
	$(call ensure_packages,$(BUILD_PKGS))

test-deps:
	$(call ensure_packages,$(TEST_PKGS))

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINLOOM_GUI=ON -DKINLOOM_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The browser tests' packages, pinned in package-lock.json and never committed:
# Node and npm from Debian where npm is missing, then npm ci when the lock is newer.
node-deps:
	@command -v npm >/dev/null 2>&1 || { echo "Installing: nodejs npm"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends nodejs npm; }
	@[ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --ignore-scripts --no-audit --no-fund \
	  || npm install --ignore-scripts --no-audit --no-fund --no-save

test: test-deps node-deps format-check
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINLOOM_GUI=ON -DKINLOOM_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && KINLOOM_REQUIRE_TOOLS=1 ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKINLOOM_SANITIZE=ON -DKINLOOM_GUI=ON -DKINLOOM_TESTS=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && KINLOOM_REQUIRE_TOOLS=1 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke

# The C++ sources in the layout of .clang-format: `make format` rewrites them,
# `make format-check` (part of `make test`) fails on the first file that differs.
FORMAT_FILES = find src bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0
format:
	$(call ensure_packages,clang-format)
	$(FORMAT_FILES) | xargs -0 clang-format -i

format-check:
	$(call ensure_packages,clang-format)
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror

demo: build
	rm -rf $(BUILD)/demo
	cp -r examples $(BUILD)/demo
	cd $(BUILD)/demo && ../bin/kinloom-batch > ../demo-run.txt; rc=$$?; cat ../demo-run.txt; exit $$rc
	tools/copy-site-pictures.sh $(BUILD)/demo
	@echo "Site: $(abspath $(BUILD)/demo)/$$(sed -n "s/^The site's entry page is \(.*\)\.$$/\1/p" $(BUILD)/demo-run.txt)"

gui: build
	@[ -d $(BUILD)/demo ] || { cp -r examples $(BUILD)/demo; }
	cp examples/help.htm $(BUILD)/demo/help.htm
	cd $(BUILD)/demo && ../bin/kinloom

# Installs the programs, manual pages, desktop entry, icon and share/kinloom
# under PREFIX (default /usr/local), below DESTDIR when given. Through sudo only
# when PREFIX cannot be written by the user and no DESTDIR is given.
install: build
	@if [ -z "$(DESTDIR)" ] && ! { mkdir -p "$(PREFIX)" 2>/dev/null && [ -w "$(PREFIX)" ]; }; then \
	  echo "$(PREFIX) is not writable: installing through sudo"; s="$(SUDO)"; else s=""; fi; \
	  $$s env DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, from an optimised build of its own without the tests;
# its dependencies are found by dpkg-shlibdeps. Lands in $(PKG_BUILD)/.
package:
	$(call ensure_packages,$(PKG_PKGS))
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DKINLOOM_GUI=ON -DKINLOOM_TESTS=OFF >/dev/null
	cmake --build $(PKG_BUILD) -j $(JOBS)
	cd $(PKG_BUILD) && cpack -G DEB
	@ls $(PKG_BUILD)/*.deb

# Benchmark (bench/): an optimised build of its own, then N = 1,000 to 100,000
# (bench-large: to 1,000,000); sites and results.md land in $(BENCH_OUT).
bench-build:
	$(call ensure_packages,$(BENCH_PKGS))
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	  -DKINLOOM_TESTS=OFF -DKINLOOM_GUI=OFF -DKINLOOM_BENCH=ON >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target kinloom-batch gen_gedcom limit measure

bench: bench-build
	python3 bench/run_bench.py --bin $(BENCH_BUILD)/bin --out $(BENCH_OUT)

bench-large: bench-build
	python3 bench/run_bench.py --bin $(BENCH_BUILD)/bin --out $(BENCH_OUT) \
	  --sizes 1000,10000,100000,1000000

# Fuzzing (fuzz/): clang's libFuzzer with ASan and UBSan in a build of its own.
# `make fuzz` runs every target FUZZ_SECONDS (60) on the fixtures as seed corpus;
# crashes and hangs land in $(FUZZ_BUILD)/fuzz-work/artifacts. `make test` runs
# each for FUZZ_SMOKE_SECONDS through ctest.
fuzz-build:
	$(call ensure_packages,$(FUZZ_PKGS))
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DKINLOOM_FUZZ=ON -DKINLOOM_TESTS=OFF -DKINLOOM_GUI=OFF \
	  -DKINLOOM_FUZZ_SMOKE_SECONDS=$(FUZZ_SMOKE_SECONDS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	sh fuzz/run.sh $(FUZZ_BUILD)/bin $(FUZZ_SECONDS) $(FUZZ_BUILD)/fuzz-work

fuzz-smoke: fuzz-build
	cd $(FUZZ_BUILD) && ctest --output-on-failure

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PKG_BUILD)
