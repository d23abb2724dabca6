# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
RUN_ARGS ?=
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4

.PHONY: run test format-check layer-check statics-check tidy deps build-game build-release build-debug build-asan build-clang bench fuzz \
  contact-sheets clean web-tools web-configure web web-smoke web-test web-serve

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Only the game itself: what `make run` needs, without the tests, tools and benchmarks.
build-game: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target sidestrike

build-debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

build-asan: deps
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan -j $(JOBS)

build-clang: deps
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

# A window where there is a display; otherwise an offscreen run that says what it did.
run: build-game
	@scripts/run-game.sh build/release/sidestrike $(RUN_ARGS)

format-check: deps
	@scripts/check-format.sh

# Engine and game includes point down the layers of ARCHITECTURE.md; SDL stays in engine/backend/sdl.
layer-check:
	@scripts/check-layers.sh

# The game's mutable statics live in its owners' Statics structs, all reset together.
statics-check:
	@scripts/check-statics.sh

# clang-tidy's bugprone and performance checks over what the clang tree compiles.
tidy: build-clang
	@JOBS=$(JOBS) scripts/check-tidy.sh build/clang

# Every test: GCC plain and under AddressSanitizer + UndefinedBehaviorSanitizer, and clang;
# the format, layer, statics and clang-tidy checks; last, the browser build in headless Chromium.
test: format-check layer-check statics-check build-debug build-asan build-clang tidy
	ctest --preset debug
	ctest --preset asan-ubsan
	ctest --preset clang
	$(MAKE) web-test

bench: build-release
	@for b in build/release/bench_*; do [ -x "$$b" ] && "$$b"; done

# Every libFuzzer target (clang, in its own tree) for FUZZ_SECONDS each, FUZZ_JOBS at a time.
fuzz:
	@scripts/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz.sh

# PNG contact sheets of every asset, and the blade weapons' reach, drawn offscreen.
contact-sheets: build-release
	build/release/tools/contact-sheet/contact-sheet --out build/contact-sheets

clean:
	rm -rf build

# The browser build. Its own set-up first: Debian's emscripten, Chromium and Node, and the
# deb-src entry; then SDL2 and its libraries built from Debian's source packages into a
# cache outside the clone (once per set of package versions), then the web preset.
web-tools:
	@scripts/install-web-tools.sh

web-configure: web-tools
	prefix="$$(JOBS=$(JOBS) scripts/build-web-deps.sh)" && SIDESTRIKE_WEB_DEPS="$$prefix" cmake --preset web

web: web-configure
	cmake --build --preset web -j $(JOBS)

# The checks of the web toolchain and libraries alone: build/web/tests/web/{toolchain,smoke}.
web-smoke: web-configure
	cmake --build --preset web -j $(JOBS) --target web_smoke web_toolchain_check

# The browser tests of tests/web (the game and the library checks), in headless Chromium
# emulating a phone.
web-test: web
	@scripts/web-test.sh

# Serves build/web on 127.0.0.1 (PORT, default 8080) for a browser on this machine.
web-serve: web
	node tests/web/harness/serve.mjs build/web $${PORT:-8080}
