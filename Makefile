# The two commands of the README: `make run` and `make test`.
# Both install the Debian packages the build needs when they are missing.

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev \
            libfreetype-dev libpng-dev fonts-dejavu-core libcpp-httplib-dev nlohmann-json3-dev
JOBS ?= $(shell nproc)

.PHONY: all deps browser-test-deps configure build run test clean

# Installs the Debian packages named in $(1) (as root), or says how to.
define install_packages
	if [ -n "$(strip $(1))" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $(strip $(1))"; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    apt-get update -q && apt-get install -y -q $(1); \
	  else \
	    echo "Missing packages. Run: sudo apt-get install -y $(strip $(1))"; exit 1; \
	  fi; \
	fi
endef

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	$(call install_packages,$$missing)

# The browser tests: Debian's chromium, node and npm (by command, so that a node from elsewhere counts),
# then playwright-core as pinned by the committed lock file, into the build folder. No browser is
# ever downloaded: playwright-core drives /usr/bin/chromium.
browser-test-deps: deps
	@missing=""; \
	[ -x /usr/bin/chromium ] || missing="$$missing chromium"; \
	command -v node >/dev/null || missing="$$missing nodejs"; \
	command -v npm >/dev/null || missing="$$missing npm"; \
	$(call install_packages,$$missing)
	@mkdir -p build/web-tests
	@cp tests/web/browser/package.json tests/web/browser/package-lock.json build/web-tests/
	@cd build/web-tests && npm ci --ignore-scripts --no-audit --no-fund --silent

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# Uses Orbidesk in a browser: prints the address to open (Ctrl-C ends the program). Options for the
# launcher go in ARGS, e.g. make run ARGS="--port 8080"; ARGS=--help lists them.
run: build
	@./build/bin/orbidesk --serve $(ARGS)

test: build browser-test-deps
	@ctest --preset default -j $(JOBS)

clean:
	rm -rf build build-sanitize
