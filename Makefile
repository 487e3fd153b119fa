# Two entry points: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
# `make run` opens the window on the main menu, with your saved progress. Other runs, e.g.
# ARGS="--scene TestScene" (or its old name, playground) or
# ARGS="--headless --scene TestScene --replay assets/replays/TestScene.replay --print-state".
ARGS  ?=
JOBS  ?= $(shell nproc)
# `make install` puts the game where your desktop finds it; PREFIX=/usr/local (with sudo) for everyone.
PREFIX ?= $(HOME)/.local

.PHONY: run test build configure deps asan bench install clean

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

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) build-asan
