# Two entry points: `make run` builds and starts the program, `make test`
# builds and runs every test. Both install what is missing first.
# `make package` builds the Debian package, `make test-package` checks it.
# `make test-readers` checks saved charts in LibreOffice and ImageMagick.

# What building and running the program needs: `make run` installs only these.
RUN_PACKAGES := g++ make cmake pkg-config \
            qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-translations-l10n libgl-dev \
            libwmf-dev libmpfr-dev fonts-liberation2 fonts-dejavu-core

# What the tests and benchmarks add: GoogleTest, Google Benchmark and muParser
# (the benchmarks measure the typed functions beside it), clang
# for the sanitizer build and the fuzzer, clang-format, a virtual display,
# locales, the readers the plot checks open files with, and the session
# the screen reader test runs in (D-Bus, AT-SPI, openbox).
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev \
            clang libclang-rt-dev clang-format locales \
            xvfb xauth libwmf-bin librsvg2-bin poppler-utils libxml2-utils \
            dbus at-spi2-core python3-pyatspi openbox

# Only `make package` and `make test-package` need these: the Debian tools,
# rsvg-convert for the icon's bitmaps, and the validators of the menu entry,
# the AppStream file and the manual pages.
PACKAGE_TOOLS := dpkg-dev file lintian desktop-file-utils appstream man-db librsvg2-bin

# The readers people open saved charts with; `make test-readers` needs them.
# LibreOffice takes a few minutes to install, so `make test` does without.
READER_PACKAGES := libreoffice-draw imagemagick poppler-utils

# The browser's page: emscripten builds the module, node and npm the site
# (Debian's nodejs and npm only where no node with npm is installed), and
# its checks drive Debian's chromium.
WEB_PACKAGES := emscripten chromium

BUILD      := build
SAN_BUILD  := build-sanitize
SOFT_BUILD := build-soft
WASM_BUILD := build-wasm
WEB_PORT   ?= 8173
JOBS       ?= $(shell nproc)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

SOURCES     = $(shell git ls-files '*.h' '*.cpp' 2>/dev/null)

.PHONY: all format check-format deps deps-run deps-package deps-readers deps-web web web-module web-run test-web build build-run configure-tests run test test-main test-soft test-sanitize test-readers test-mathlib-long package test-package bench clean

all: build

# Installs those of the listed Debian packages that are missing.
define install_missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps-run:
	$(call install_missing,$(RUN_PACKAGES))

deps: deps-run
	$(call install_missing,$(TEST_PACKAGES))

deps-package:
	$(call install_missing,$(PACKAGE_TOOLS))

deps-readers:
	$(call install_missing,$(READER_PACKAGES))

deps-web:
	$(call install_missing,$(WEB_PACKAGES))
	@command -v npm >/dev/null || $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq nodejs npm

# A build folder made by `make run` or `make package` has no tests: the
# program alone, without GoogleTest or Google Benchmark. `make test` turns
# tests, benchmarks and -Werror on in the same folder (once; the program's
# objects are then built again with -Werror).
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROWNANIA_TESTS=OFF -DROWNANIA_BENCH=OFF

configure-tests: deps
	@grep -qs '^ROWNANIA_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt && \
	  grep -qs '^ROWNANIA_BENCH:BOOL=ON' $(BUILD)/CMakeCache.txt && \
	  grep -qs '^ROWNANIA_WERROR:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DROWNANIA_TESTS=ON -DROWNANIA_BENCH=ON -DROWNANIA_WERROR=ON

# Everything the folder is configured for.
build: configure-tests
	cmake --build $(BUILD) -j $(JOBS)

# Only the window and what it needs.
build-run: deps-run $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target rownania

run: build-run
	./$(BUILD)/app/rownania

# Everything: the tests, the same under the sanitizers, the saved chart in
# other programs, and the Debian package.
test: check-format test-main test-soft test-web test-sanitize test-readers test-package

# Every source in the one style of .clang-format.
format: deps
	clang-format -i $(SOURCES)

check-format: deps
	clang-format --dry-run --Werror $(SOURCES)

test-main: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE readers

# The saved chart as LibreOffice and ImageMagick draw it. Here a missing
# reader is a failure, not a skipped check.
test-readers: deps-readers build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ROWNANIA_REQUIRE_READERS=1 \
	  ctest --output-on-failure -L readers

# The numerical core, the typed functions, the number texts and the solve
# command once more in the portable extended type (no Qt), and that build's
# rownania-cli against the x87 build's, byte for byte, on the solve cases,
# eps = 0 traces, the faults and some 200 typed functions.
test-soft: build
	grep -qs '^ROWNANIA_SOFT_EXTENDED:BOOL=ON' $(SOFT_BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(SOFT_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROWNANIA_WITH_QT=OFF \
	    -DROWNANIA_SOFT_EXTENDED=ON -DROWNANIA_BENCH=OFF -DROWNANIA_WERROR=ON
	cmake --build $(SOFT_BUILD) -j $(JOBS)
	cd $(SOFT_BUILD) && ctest --output-on-failure -j $(JOBS) -LE long
	bash tests/soft_cli_compare.sh $(BUILD)/app/rownania-cli $(SOFT_BUILD)/app/rownania-cli

# The computing part (core/, solve/, the number texts) with emscripten, as
# the browser's module, and the page over it in web/dist. EM_CACHE stays
# unset: Debian's emscripten brings its libraries prebuilt.
web-module: deps-web
	grep -qs '^ROWNANIA_MPFR:BOOL=OFF' $(WASM_BUILD)/CMakeCache.txt || \
	  emcmake cmake -S . -B $(WASM_BUILD) -DCMAKE_BUILD_TYPE=Release -DROWNANIA_WITH_QT=OFF \
	    -DROWNANIA_MPFR=OFF -DROWNANIA_TESTS=OFF -DROWNANIA_BENCH=OFF -DROWNANIA_WERROR=ON
	NODE_PATH=/usr/share/nodejs cmake --build $(WASM_BUILD) -j $(JOBS)
	mkdir -p web/src/wasm
	cp $(WASM_BUILD)/web/module/rownania.mjs $(WASM_BUILD)/web/module/rownania.wasm web/src/wasm/

web: web-module
	cd web && npm ci --no-audit --no-fund && npm run build

web-run: web
	@echo "Strona: http://localhost:$(WEB_PORT)/ (Ctrl+C kończy)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory web/dist

# The module under node against rownania-cli, byte for byte, then the page
# in headless chromium.
test-web: web build
	node --no-experimental-fetch web/tests/module_vs_cli.mjs \
	  $(CURDIR)/$(WASM_BUILD)/web/module/rownania-node.cjs $(BUILD)/app/rownania-cli
	node web/tests/page.mjs web/dist $(BUILD)/app/rownania-cli

# Every test once more, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzzers (clang's libFuzzer); the long
# sweeps against MPFR run once, in the main build.
test-sanitize: deps
	grep -qs '^ROWNANIA_WERROR:BOOL=ON' $(SAN_BUILD)/CMakeCache.txt || \
	  CXX=clang++ cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	    -DROWNANIA_BENCH=OFF -DROWNANIA_SANITIZE=ON -DROWNANIA_FUZZ=ON -DROWNANIA_WERROR=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -LE "readers|long"

# The Debian package build/rownania_<version>_<arch>.deb, then its checks.
# In a fresh build folder no test is built; in one `make test` has used the
# tests are built as well, being part of everything.
package: deps-run deps-package $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	rm -f $(BUILD)/rownania_*.deb
	cd $(BUILD) && cpack -G DEB

test-package: package
	bash packaging/test-package.sh $(BUILD)/rownania_*.deb

# exp and cos against MPFR on three million arguments per range (some
# minutes); not part of `make test`.
test-mathlib-long: configure-tests
	cmake --build $(BUILD) -j $(JOBS) --target mathlib_test_long
	./$(BUILD)/tests/mathlib_test_long

bench: build
	./$(BUILD)/bench/rownania-bench
	./$(BUILD)/bench/number-text-bench
	bench/worst_case_time.sh $(BUILD)/app/rownania-cli $(BUILD)/bench/worst-case-reference

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(SOFT_BUILD) $(WASM_BUILD) web/dist web/src/wasm
