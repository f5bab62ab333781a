# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
BUILD_SAN  ?= build-asan
BUILD_FUZZ ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 600
JOBS       ?= $(shell nproc)
HOST       ?=
# The host never stays in CMake's cache: a run without HOST removes it, so CMakeLists.txt's
# default (localhost) holds again.
CMAKE_HOST := $(if $(HOST),-DQUILLONX_SERVER_HOST=$(HOST),-UQUILLONX_SERVER_HOST)
NORMAL_SETTINGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_HOST)
SAN_SETTINGS    := -DCMAKE_BUILD_TYPE=Debug -DQUILLONX_SANITIZE=ON -DQUILLONX_BENCH=OFF
FUZZ_SETTINGS   := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUILLONX_FUZZ=ON \
                   -DQUILLONX_BENCH=OFF

# A build folder is configured (with Ninja) only when it has no cache yet or these settings
# changed, and the packages are checked only until the folder's record says they are there.
# $(1): build folder, $(2): install-deps' set of packages, $(3): CMake settings.
define prepare
@scripts/install-deps --record $(1)/installed-packages $(2)
@scripts/configure $(1) $(3)
endef

.PHONY: deps configure build run test test-normal test-asan bench fuzz screenshot soak flood speechcheck clean

deps:
	@scripts/install-deps --record $(BUILD)/installed-packages

configure:
	$(call prepare,$(BUILD),,$(NORMAL_SETTINGS))

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/quillonx

test-normal: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan:
	$(call prepare,$(BUILD_SAN),,$(SAN_SETTINGS))
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The whole suite twice: a normal build and one with address and undefined-behaviour sanitizers.
test: test-normal test-asan

bench: build
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)

# libFuzzer under clang, every target for FUZZ_SECONDS from the seed corpus in fuzz/corpus.
# (`make test` replays the same corpus once through each target.)
fuzz:
	$(call prepare,$(BUILD_FUZZ),fuzz,$(FUZZ_SETTINGS))
	cmake --build $(BUILD_FUZZ) --target fuzzers -j $(JOBS)
	scripts/run-fuzzers $(BUILD_FUZZ) $(FUZZ_SECONDS)

# The loopback build of the program against the loopback game server under Xvfb (see
# scripts/soak and scripts/flood for their settings).
SOAK_SECONDS ?= 3600
LOOPBACK_TARGETS := quillonx-e2e quillonx-loopserver

soak:
	$(call prepare,$(BUILD),soak,$(NORMAL_SETTINGS))
	cmake --build $(BUILD) -j $(JOBS) --target $(LOOPBACK_TARGETS)
	SOAK_SECONDS=$(SOAK_SECONDS) scripts/soak $(BUILD)

flood:
	$(call prepare,$(BUILD),flood,$(NORMAL_SETTINGS))
	cmake --build $(BUILD) -j $(JOBS) --target $(LOOPBACK_TARGETS)
	scripts/flood $(BUILD)

# The client's speech through the real engine into a private PulseAudio null sink, recorded
# and cut into spoken segments (see scripts/speechcheck). On demand, never in `make test`.
speechcheck:
	$(call prepare,$(BUILD),speechcheck,$(NORMAL_SETTINGS))
	cmake --build $(BUILD) -j $(JOBS) --target quillonx-speechcheck
	scripts/speechcheck $(BUILD)

screenshot: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/quillonx-screenshot $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
