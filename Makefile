# Two entry points: `make run` builds and starts the program, `make test`
# builds and runs every test. Both install what is missing first.

PACKAGES := g++ make cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            qt6-base-dev qt6-charts-dev qt6-translations-l10n libgl-dev \
            clang libclang-rt-dev locales \
            fonts-liberation2 fonts-dejavu-core \
            xvfb xauth libwmf-bin libmpfr-dev

BUILD      := build
SAN_BUILD  := build-sanitize
JOBS       ?= $(shell nproc)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test test-main test-sanitize test-mathlib-long bench clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/rownania

test: test-main test-sanitize

test-main: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every test once more, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzzers (clang's libFuzzer).
test-sanitize: deps
	[ -f $(SAN_BUILD)/CMakeCache.txt ] || \
	  CXX=clang++ cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	    -DROWNANIA_BENCH=OFF -DROWNANIA_SANITIZE=ON -DROWNANIA_FUZZ=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# exp and cos against MPFR on three million arguments per range (some
# minutes); not part of `make test`.
test-mathlib-long: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target mathlib_test_long
	./$(BUILD)/tests/mathlib_test_long

bench: build
	./$(BUILD)/bench/rownania-bench

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
