BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
SECONDS ?= 60

# The sanitizer build stops at any report; leaks that Qt's system libraries keep for the
# life of the process are listed in tools/sanitize/lsan.supp.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0

.PHONY: all deps configure build run test test-shuffled clean sanitize sanitize-build fuzz

all: build

deps:
	@scripts/install-deps.sh

# The project's own builds make every warning fail the build (ZANDREL_WERROR), a build
# folder configured without it too.
werror = grep -qx 'ZANDREL_WERROR:BOOL=ON' $(1)/CMakeCache.txt 2>/dev/null

configure: deps
	@[ -f $(BUILD)/build.ninja ] && $(call werror,$(BUILD)) || cmake -S . -B $(BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DZANDREL_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/zandrel

test: build
	scripts/run-tests.sh $(BUILD)

# Every test program once more, its cases run twice over in one process, each time in an
# order drawn from a fresh seed, which is printed; SEED=N runs them in the order of seed N
# again.
test-shuffled: build
	scripts/run-tests.sh $(BUILD) --shuffle $(SEED)

# Built with clang when it is there, which also builds the fuzz targets.
sanitize-build: deps
	@[ -f $(SANITIZE_BUILD)/build.ninja ] && $(call werror,$(SANITIZE_BUILD)) || CXX=$$(command -v clang++ || echo c++) \
		cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDREL_SANITIZE=ON \
		-DZANDREL_TOOLS=OFF -DZANDREL_WERROR=ON
	$(SANITIZER_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)

sanitize: sanitize-build
	$(SANITIZER_ENV) scripts/run-tests.sh $(SANITIZE_BUILD)

fuzz: sanitize-build
	$(SANITIZER_ENV) tools/fuzz/run-fuzz.sh $(SANITIZE_BUILD) $(SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
