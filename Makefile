# Two commands do all set-up: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)

.PHONY: run test test-asan art bench build setup clean

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The game plays in $(BUILD)/play, where its settings file and songs sit beside it.
run: build
	@cd $(BUILD)/play && ./brackle

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same programs and tests under AddressSanitizer and UndefinedBehaviorSanitizer, in their
# own folder: any report fails the test that ran into it.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRACKLE_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Regenerates every committed picture, sound, song and icon, and the contact sheet.
art: build
	@$(BUILD)/brackle-art --out . --sheet $(BUILD)/art/contact-sheet.png

# Benchmarks, not tests: the ball's motion, and the real window's start-up time, idle CPU
# and memory.
bench: build
	@$(BUILD)/brackle-bench-motion
	@tools/bench/startup.sh $(BUILD)/play/brackle

clean:
	rm -rf $(BUILD)
