# Two entry points: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
# `make run` opens the window on the main menu, with your saved progress. Other runs, e.g.
# ARGS="--scene TestScene" (or its old name, playground) or
# ARGS="--headless --scene TestScene --replay assets/replays/TestScene.replay --print-state".
ARGS  ?=
JOBS  ?= $(shell nproc)
# `make install` puts the game where your desktop finds it; PREFIX=/usr/local (with sudo) for everyone.
PREFIX ?= $(HOME)/.local

.PHONY: run test build configure deps asan bench fuzz install clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

# The game alone: the tests and the benchmarks are built by `make test` and `make bench`.
build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target rollstomp

run: build
	$(BUILD)/rollstomp $(ARGS)

test: configure
	@cmake --build $(BUILD) -j $(JOBS) --target rollstomp tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRS_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS) --target rollstomp tests
	cd build-asan && ctest --output-on-failure -j $(JOBS)

# Every loader of outside data fuzzed in turn, FUZZ_SECONDS each, under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang): FUZZ_TARGETS="scene replay" picks some, FUZZ_JOBS
# workers per target (at most 4: the machine is shared). Corpora, logs and findings stay in
# build-fuzz/fuzz/NAME/; tools/fuzz/fuzz.py --help says the rest.
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 1
FUZZ_TARGETS ?=
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRS_FUZZ=ON -DRS_TESTS=OFF -DRS_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	python3 tools/fuzz/fuzz.py --build build-fuzz --seconds $(FUZZ_SECONDS) --jobs $(FUZZ_JOBS) $(FUZZ_TARGETS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) build-asan build-fuzz
