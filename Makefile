# Two entry points: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
# `make run` opens the window on the main menu, with your saved progress. Other runs, e.g.
# ARGS="--scene TestScene" (or its old name, playground) or
# ARGS="--headless --scene TestScene --replay assets/replays/TestScene.replay --print-state".
ARGS  ?=
JOBS  ?= $(shell nproc)

.PHONY: run test build deps asan bench clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/rollstomp $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRS_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) build-asan
