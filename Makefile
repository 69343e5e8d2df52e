# Two entry points: `make play` and `make test`. Both install what is missing first.
# `make test-sanitize` runs every test under AddressSanitizer and UndefinedBehaviorSanitizer; `make fuzz` runs
# every fuzz target for FUZZ_SECONDS each, `make fuzz-smoke` a few seconds each. Each has its own build folder.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: deps configure build play lobby test test-sanitize fuzz-build fuzz fuzz-smoke bench clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRUCKGAME_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/apps/truckgame

# The multiplayer lobby server on loopback, at the service's default port.
lobby: configure
	cmake --build $(BUILD) -j $(JOBS) --target lobby_server
	./$(BUILD)/apps/lobby_server --bind 127.0.0.1 --port 7777

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# GCC reports false warnings under the sanitizers, so warnings stay warnings in this build only.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRUCKGAME_SANITIZE=ON -DTRUCKGAME_WERROR=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRUCKGAME_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	bash fuzz/run-all.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench/bench_* $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
