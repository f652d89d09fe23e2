# The two commands a newcomer needs: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench package screenshots fuzz test-asan fresh-check clean

all: build

deps:
	@bash tools/install-deps.sh

# The builds are CMakePresets.json's: default here, asan and fuzz below.
configure: deps
	@cmake --preset default -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash tools/run-demo.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Speed figures, each a ratio against a baseline measured in the same run.
bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@echo "== machine: $$(lscpu | sed -n 's/^Model name: *//p'), $$(nproc) cores, Qt $$(qtpaths6 --qt-version 2>/dev/null || echo '?'), load $$(cut -d' ' -f1-3 /proc/loadavg)"
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$(basename $$b)"; $$b --benchmark_counters_tabular=true || exit 1; done

# A .deb for Debian 12: $(BUILD_DIR)/quelvora-prl_<version>_<arch>.deb.
package: build
	@cd $(BUILD_DIR) && cpack

# Every main screen against the demo data, phone and desktop size, light and dark.
screenshots: build
	@bash tools/screenshots.sh $(BUILD_DIR) docs/screenshots

# Coverage-guided fuzzing of the parsers and checks, FUZZ_SECONDS per target (clang's libFuzzer,
# its own build in build-fuzz). Fails on any crash, leak or broken property, keeping the input.
FUZZ_SECONDS ?= 60
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash fuzz/run.sh

# Every test (but qmllint, which runs no code of ours) built with AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer in build-asan, the binaries the tests start included.
ASAN_DIR ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-asan: deps
	@cmake --preset asan -B $(ASAN_DIR) >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -E '^qmllint$$'

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) build-fuzz

# The README's two commands on a new minimal Debian 12 root (debootstrap; needs root or sudo).
fresh-check: deps
	@bash tools/fresh-check.sh
