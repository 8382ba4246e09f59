# Kinloom front door: `make`, `make test`, `make demo`, `make gui`.
# Every target first installs the Debian packages it needs (apt-get update first).

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

BUILD_PKGS := g++ cmake make pkg-config libgtest-dev libfltk1.3-dev libxcursor-dev libxinerama-dev
TEST_PKGS  := $(BUILD_PKGS) xvfb xdotool imagemagick fonts-dejavu-core xdg-utils

define ensure_packages
	@missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

.PHONY: all build deps test-deps test demo gui clean

all: build

deps:
	$(call ensure_packages,$(BUILD_PKGS))

test-deps:
	$(call ensure_packages,$(TEST_PKGS))

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKINLOOM_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

demo: build
	rm -rf $(BUILD)/demo
	cp -r examples $(BUILD)/demo
	cd $(BUILD)/demo && ../bin/kinloom-batch
	@echo "Site: $(abspath $(BUILD)/demo/html/surnames.htm)"

gui: build
	@[ -d $(BUILD)/demo ] || { cp -r examples $(BUILD)/demo; }
	cd $(BUILD)/demo && ../bin/kinloom

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
