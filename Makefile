# Two commands do all set-up: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD ?= build-web
FUZZ_SECONDS ?= 180
FUZZ_CI_SECONDS ?= 30
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
# CI (CI=true in its environment) builds with warnings as errors; WERROR=ON does it here.
WERROR ?= $(if $(filter true,$(CI)),ON,OFF)
PREFIX ?= /usr/local

.PHONY: web bench-web serve-web run test test-asan test-tsan fuzz fuzz-ci fuzz-build art bench build setup clean install deb screenshot soak

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRACKLE_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The game plays in $(BUILD)/play, where its settings file and songs sit beside it.
run: build
	@cd $(BUILD)/play && ./brackle

# Every test, the browser edition's included: `web` builds the native build first.
test: web
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same programs and tests under AddressSanitizer and UndefinedBehaviorSanitizer, in their
# own folder: any report fails the test that ran into it.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRACKLE_SANITIZE=ON -DBRACKLE_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The same under ThreadSanitizer, in a folder of its own. Debian 12's runtime wants the program
# where it expects it, which the wider address-space randomisation of newer kernels can defeat
# ("unexpected memory mapping"): the build, which runs its own tools, and the tests run with it
# switched off where the machine allows that.
NO_ASLR = $(shell setarch $$(uname -m) -R true 2>/dev/null && echo setarch $$(uname -m) -R)
test-tsan: setup
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRACKLE_TSAN=ON -DBRACKLE_WERROR=$(WERROR) >/dev/null
	@$(if $(NO_ASLR),,echo "test-tsan: cannot switch off address-space randomisation; running with it")
	@$(NO_ASLR) cmake --build $(TSAN_BUILD) -j $(JOBS)
	@cd $(TSAN_BUILD) && $(NO_ASLR) ctest --output-on-failure -j $(JOBS)

# The readers of the player's files (settings, help, songs) under libFuzzer, built with clang
# and the sanitizers in their own folder: each harness replays its seeds and every input that
# ever failed, then fuzzes for FUZZ_SECONDS, one after the other (see tests/fuzz/run.sh).
fuzz-build:
	@scripts/setup fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRACKLE_FUZZ=ON -DBRACKLE_WERROR=$(WERROR) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target brackle-fuzzers

fuzz: fuzz-build
	@tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The short form for CI.
fuzz-ci: fuzz-build
	@tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_CI_SECONDS)

# Regenerates every committed picture, sound, song and icon, and the contact sheet.
art: build
	@$(BUILD)/brackle-art --out . --sheet $(BUILD)/art/contact-sheet.png

# The game in $(PREFIX)/games, its songs and help in $(PREFIX)/share/games/brackle, with
# its desktop entry, icons, metainfo and manual page (DESTDIR is honoured).
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Debian package, $(BUILD)/deb/brackle_*.deb, built by dpkg-buildpackage from debian/ in a
# copy of the tree in $(BUILD)/deb (see packaging/build_deb.sh).
deb: setup
	@packaging/build_deb.sh . $(BUILD)/deb $(JOBS)

# The picture of a game in play in the README and the metainfo, played by the headless driver.
screenshot: build
	@rm -rf $(BUILD)/screenshot && mkdir -p $(BUILD)/screenshot
	@cd $(BUILD)/screenshot && $(abspath $(BUILD))/brackle-headless $(CURDIR)/docs/screenshot.script >/dev/null
	@cp $(BUILD)/screenshot/screenshot.png docs/screenshot.png

# Benchmarks, not tests: the ball's motion, the real window's start-up time, idle CPU and
# memory, and the soundtrack's memory, CPU and latency; OLD=path/to/brackle puts another
# build's figures beside this one's.
bench: build
	@$(BUILD)/brackle-bench-motion
	@tools/bench/startup.sh $(BUILD)/play/brackle $(OLD)
	@tools/bench/sound.sh $(BUILD)/play/brackle 5 10 $(OLD)

# The browser edition in $(WEB_BUILD)/site: Debian's emscripten builds the game with the web
# backend; the native build makes the resources and assets it takes.
web: build
	@scripts/setup web
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DBRACKLE_NATIVE_BUILD=$(abspath $(BUILD)) -DBRACKLE_WERROR=$(WERROR) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "web: $(abspath $(WEB_BUILD))/site"

# The browser edition's benchmarks: the page's size, start and idle CPU, and the motion
# benchmark in the browser beside the native one.
bench-web: web
	@$(BUILD)/brackle-bench-motion
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target brackle-bench-motion
	@node tests/web/bench.js $(WEB_BUILD)/site 5 10 $(WEB_BUILD)/bench

# The browser edition on http://127.0.0.1:8000 for a quick try.
serve-web: web
	@echo "serving $(WEB_BUILD)/site on http://127.0.0.1:8000 (Ctrl+C ends)"
	@cd $(WEB_BUILD)/site && python3 -m http.server 8000 --bind 127.0.0.1

# The long forms of the endurance tests that `make test` runs briefly, with their figures
# (minutes): kills during saves, then the soak, leak and storm runs of whole games.
soak: build
	@tools/soak.sh $(BUILD)
	@tools/soak_game.sh $(BUILD)

clean:
	rm -rf $(BUILD)
