# The two commands a newcomer needs: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench package screenshots clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash tools/run-demo.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Speed figures, each a ratio against a baseline measured in the same run.
bench: build
	@echo "== machine: $$(lscpu | sed -n 's/^Model name: *//p'), $$(nproc) cores, Qt $$(qtpaths6 --qt-version 2>/dev/null || echo '?'), load $$(cut -d' ' -f1-3 /proc/loadavg)"
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$(basename $$b)"; $$b --benchmark_counters_tabular=true || exit 1; done

# A .deb for Debian 12: $(BUILD_DIR)/quelvora-prl_<version>_<arch>.deb.
package: build
	@cd $(BUILD_DIR) && cpack

# Every main screen against the demo data, phone and desktop size, light and dark.
screenshots: build
	@bash tools/screenshots.sh $(BUILD_DIR) docs/screenshots

clean:
	rm -rf $(BUILD_DIR)
