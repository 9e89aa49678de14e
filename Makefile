# The two commands of the README: `make run` (the demo, also `make demo`) and `make test`.
# Both install the Debian packages the build needs when they are missing.

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev \
            libfreetype-dev libpng-dev fonts-dejavu-core
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run demo test clean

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

# The bundled demo: a desktop script drives the stand-in applications and the settings dialog.
DEMO := desktop/scripts/demo.script

# Options for the launcher go in ARGS, e.g. make run ARGS="--driver absent"; ARGS=--help lists them.
# Until there is an interactive front end, make run runs the demo.
run: demo

demo: build
	@./build/bin/orbidesk --script $(DEMO) $(ARGS)

test: build
	@ctest --preset default -j $(JOBS)

clean:
	rm -rf build build-sanitize
