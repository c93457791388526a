# The two commands of the README. Both install what is missing from Debian first.
BUILD ?= build/release

.PHONY: deps deps-web build web run run1 run3 test test-asan valgrind bench clean

deps:
	@scripts/install-deps.sh

# What the pages and their browser tests need besides: emscripten, chromium, puppeteer-core.
deps-web:
	@scripts/install-deps.sh --web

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

# The three programs as pages, in build/web/: open build/web/index.html, or serve the folder.
# Debian's emscripten wants its own JavaScript modules; the picture font's glyphs come from
# a small Qt tool of the desktop build.
WEB_BUILD ?= build/web-build
web: deps-web
	cmake --preset release
	cmake --build --preset release --target MakeGlyphAtlas
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=Release -DGABLETON_GLYPH_ATLAS_TOOL=$(CURDIR)/$(BUILD)/MakeGlyphAtlas \
	    -DGABLETON_WEB_PAGES=$(CURDIR)/build/web
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)

test: build web
	ctest --preset release

# The whole suite again under AddressSanitizer, LeakSanitizer and UBSan, in build/asan.
# The pages' browser tests are left out: the pages are the same, and make test tried them.
test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -LE '^web$$'

# Memcheck over a scripted session of each program, built as for release.
valgrind: build
	scripts/valgrind.sh $(BUILD)

# Each figure against its floor, measured in the same run; a minute or two.
bench: build web
	bash bench/run.sh $(BUILD)
	node bench/web/PagesBench.mjs build/web

clean:
	rm -rf build
