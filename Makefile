# The two commands of the README: `make run` and `make test`.
# Both install the Debian packages the build needs when they are missing.

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev \
            libfreetype-dev libpng-dev fonts-dejavu-core libbenchmark-dev
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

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

test: build
	@ctest --preset default -j $(JOBS)

# The benchmarks of bench/, one program after the other (never side by side: they measure time); each
# prints its figures against their goals.
BENCHMARKS := bench_motion bench_startup bench_settings
bench: build
	@for program in $(BENCHMARKS); do ./build/bin/$$program || exit 1; done

clean:
	rm -rf build build-sanitize
