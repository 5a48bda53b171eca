# The two commands of the README do all the set-up: they install what is missing, then build.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
DISPLAY_TESTS = ScreenTest|GlRendererTest|WindowTest

.PHONY: run test bench sanitize fuzz soak deps configure build clean

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/molar

# The renderer and window tests need a display: without one, a private Xvfb is started for the run.
# Then every fuzz target for a few seconds (built with clang in a build of its own).
test: build
	scripts/with-display ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	scripts/fuzz --short

# The rendering benchmark needs a display; without one it starts its own Xvfb.
# Each program's figures also go to $(BUILD)/bench-results/<program>.json, from which the report at the end
# prints every figure of the budget against its goal (a missed goal shows, and does not stop make).
bench: build
	@mkdir -p $(BUILD)/bench-results
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; scripts/with-display $$b --benchmark_min_time=0.2 \
		--benchmark_out=$(BUILD)/bench-results/$$(basename $$b).json --benchmark_out_format=json; done
	-@scripts/bench-report $(BUILD)/bench-results

# The whole suite under address and undefined-behaviour sanitizers, in a build of its own.
sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOLAR_SANITIZE=ON -DMOLAR_BENCH=OFF
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS) -E '$(DISPLAY_TESTS)'
	@# The display's own libraries (Mesa, D-Bus) keep allocations to the end: no leak check for those tests.
	scripts/with-display env ASAN_OPTIONS=detect_leaks=0 ctest --test-dir $(BUILD)-sanitize --output-on-failure \
		-j $(JOBS) -R '$(DISPLAY_TESTS)'

# Each fuzz target for a million inputs (FUZZ_RUNS=N to change it).
fuzz: deps
	scripts/fuzz

# A thousand autoplayed stages under the sanitizers, with peak memory at 10, 100 and 1,000 stages.
soak: deps
	scripts/soak

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz
