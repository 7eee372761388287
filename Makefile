# Set-up and everyday commands. `make demo` renders the bundled examples;
# `make test` builds and runs every test, optimised and under the sanitizers
# (address and undefined behaviour for all, thread for the threaded ones).
JOBS     ?= 2
BUILD    ?= build
RELEASE  := $(BUILD)/release
ASAN     := $(BUILD)/asan
TSAN     := $(BUILD)/tsan
BENCH    := $(BUILD)/bench
FUZZ     := $(BUILD)/fuzz
FUZZ_SECONDS ?= 60

# The test configurations compile each folder's sources in batches (unity
# builds: headers parsed once a batch instead of once a file), and the
# sanitizer builds keep line tables only (-g1): their reports still name file
# and line, without the cost of full debug information.
TEST_FLAGS  := -G Ninja -DQF_WERROR=ON -DCMAKE_UNITY_BUILD=ON
SANITIZED   := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
               -DQF_BUILD_EXAMPLES=OFF

.PHONY: all deps release demo test test-release test-asan test-tsan bench fuzz corpus install clean

all: release

deps:
	@bash scripts/deps.sh

$(RELEASE)/build.ninja: | deps
	cmake -S . -B $(RELEASE) $(TEST_FLAGS) -DCMAKE_BUILD_TYPE=Release

release: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

demo: release
	bash examples/demo.sh $(RELEASE) out/demo

test: test-release test-asan test-tsan

test-release: release
	cd $(RELEASE) && ctest --output-on-failure --stop-on-failure -j $(JOBS)

$(ASAN)/build.ninja: | deps
	cmake -S . -B $(ASAN) $(TEST_FLAGS) $(SANITIZED) -DQF_SANITIZE=ON

test-asan: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure --stop-on-failure -j $(JOBS)

# The tests that run threads, under ThreadSanitizer (only what they need is
# built).
$(TSAN)/build.ninja: | deps
	cmake -S . -B $(TSAN) $(TEST_FLAGS) $(SANITIZED) -DQF_TSAN=ON

test-tsan: deps $(TSAN)/build.ninja
	cmake --build $(TSAN) -j $(JOBS) --target test_threads
	cd $(TSAN) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)
	@for b in $(BENCH)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

fuzz: deps
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_BUILD_TESTS=OFF \
	  -DQF_BUILD_FUZZ=ON -DQF_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ) -j $(JOBS)
	@for f in $(FUZZ)/fuzz/fuzz_*; do \
	  name=$$(basename $$f); name=$${name#fuzz_}; \
	  mkdir -p $(FUZZ)/corpus/$$name; \
	  echo "== $$name for $(FUZZ_SECONDS)s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 \
	    $(FUZZ)/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

# Every SVG of Debian's openclipart-svg through the host application and
# librsvg (make test runs a fixed sample of 200), and the conversion of every
# symbolic icon of the Adwaita theme and every openclipart drawing filled
# against librsvg (make test runs a small sample of each).
corpus: release
	cd $(RELEASE) && QF_CORPUS_SAMPLE=0 QF_CORPUS_REWRITE=0 ./tests/test_hostapp_corpus
	cd $(RELEASE) && QF_ICONS=all ./tests/test_host --gtest_filter='ConversionFidelity*'

install: release
	cmake --install $(RELEASE)

clean:
	rm -rf $(BUILD) out
