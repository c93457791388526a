# The two commands of the README. Both install what is missing from Debian first.
BUILD ?= build/release

.PHONY: deps build run run1 test clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release

run: build
	$(BUILD)/Gableton2

run1: build
	$(BUILD)/Gableton1

test: build
	ctest --preset release

clean:
	rm -rf build
