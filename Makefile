# The two commands of the README. Both install what is missing from Debian first.
BUILD ?= build/release

.PHONY: deps build run run1 run3 test test-asan valgrind bench clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release

# Only the program itself: the tests and benchmarks are built by `make test` and `make bench`.
run: deps
	cmake --preset release
	cmake --build --preset release --target Gableton2
	$(BUILD)/Gableton2

run1: deps
	cmake --preset release
	cmake --build --preset release --target Gableton1
	$(BUILD)/Gableton1

run3: deps
	cmake --preset release
	cmake --build --preset release --target Gableton3
	$(BUILD)/Gableton3

test: build
	ctest --preset release

# The whole suite again under AddressSanitizer, LeakSanitizer and UBSan, in build/asan.
test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# Memcheck over a scripted session of each program, built as for release.
valgrind: build
	scripts/valgrind.sh $(BUILD)

# Each figure against its floor, measured in the same run; a minute or two.
bench: build
	bash bench/run.sh $(BUILD)

clean:
	rm -rf build
