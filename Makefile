# The two commands of the README: `make run` and `make test`.
# Both install the Debian packages the build needs when they are missing.

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev \
            libfreetype-dev libpng-dev fonts-dejavu-core libbenchmark-dev \
            clang libclang-rt-14-dev
JOBS ?= $(shell nproc)
# Seconds each libFuzzer target runs in `make fuzz`, and in the short pass of `make test`.
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 10
FUZZ_TARGETS := settings_reader driver_messages script_parser

.PHONY: all deps configure build run test test-sanitize fuzz bench clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    apt-get update -q && apt-get install -y -q $$missing; \
	  else \
	    echo "Missing packages. Run: sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# Options for the launcher go in ARGS, e.g. make run ARGS="--driver absent"; ARGS=--help lists them.
run: build
	@./build/bin/orbidesk $(ARGS)

# The suite, then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then a short
# pass of every fuzz target.
test: build
	@ctest --preset default -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)

# The test preset turns leak detection on and makes any undefined behaviour fail the test.
test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

# Each target runs FUZZ_SECONDS from its seed corpus (left as it is; what it finds goes to
# build-fuzz/corpus/); a crashing input is written to build-fuzz/ and fails the run.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@for target in $(FUZZ_TARGETS); do \
	  echo "Fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  mkdir -p build-fuzz/corpus/$$target && \
	  ./build-fuzz/bin/$${target}_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=20 -print_final_stats=1 \
	    -dict=fuzz/$$target.dict -artifact_prefix=build-fuzz/$$target- \
	    build-fuzz/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

# The benchmarks of bench/, one program after the other (never side by side: they measure time); each
# prints its figures against their goals.
BENCHMARKS := bench_motion bench_startup bench_settings
bench: build
	@for program in $(BENCHMARKS); do ./build/bin/$$program || exit 1; done

clean:
	rm -rf build build-sanitize build-fuzz
