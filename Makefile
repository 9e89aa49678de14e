# The two commands of the README, `make run` and `make test`, and the desktop-script demo, `make demo`.
# Both install the Debian packages the build needs when they are missing.

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev \
            libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core libexpected-dev libbenchmark-dev \
            clang libclang-rt-14-dev libcpp-httplib-dev nlohmann-json3-dev
PACKAGES += clang-format clang-tidy   # make format-check, make lint
PACKAGES += libx11-dev libxtst-dev xvfb mupdf openbox   # the real desktop (--desktop x11) and its tests
PACKAGES += libwayland-dev libxkbcommon-dev xkb-data   # the Wayland desktop (--desktop wayland): protocol code, keymap
PACKAGES += sway wayland-protocols zathura zathura-pdf-poppler   # its tests and benchmark: a headless compositor run as a user, our recording client (xdg-shell), a native viewer
PACKAGES += grim   # the Zathura test on Wayland: screenshots of the headless compositor
PACKAGES += xdotool   # the browser test on the real desktop: brings MuPDF to the front, reads its title
PACKAGES += libevdev-dev libudev-dev libevemu-dev evemu-tools   # the real controller: evdev, hot-plug, recordings
PACKAGES += help2man dpkg-dev   # make install (the man page from --help) and make package (the .deb's dependencies)
PACKAGES += libsystemd-dev dbus-daemon   # the tray icon (sd-bus) and its test on a private session bus
PACKAGES += libboost-dev   # the front end's HTTP server (Beast over Asio, header-only)
PACKAGES += feh   # the real image viewer its shipped profile is tried on (tests/realprograms)
PACKAGES += libreoffice-dev libreoffice-calc libreoffice-writer libreoffice-impress   # LibreOffice through UNO: the C++ SDK (cppumaker, headers), the programs its tests and benchmark drive
PACKAGES += python3-uno   # the LibreOffice tests read back over UNO what the documents show
# Installed without what Debian recommends beside them: desktop services their tests do not use.
PACKAGES_WITHOUT_RECOMMENDS := pcmanfm   # the real file manager its shipped profile is tried on (tests/realprograms); its recommends bring gvfs, udisks2 and polkit
PACKAGES += fonts-crosextra-carlito   # the dialogs' face: the stand-in for "MS Sans Serif" (README, "The dialogs' font")
JOBS ?= $(shell nproc)
# Seconds each libFuzzer target runs in `make fuzz`, and in the short pass of `make test`.
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 10
FUZZ_TARGETS := settings_reader driver_messages script_parser

.PHONY: all deps browser-test-deps configure build run demo test test-sanitize test-tsan fuzz bench format-check lint \
        pictures clean install package

# Installs the Debian packages named in $(1) (as root) with apt-get's options $(2), or says how to.
define install_packages
	if [ -n "$(strip $(1))" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $(strip $(1))"; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    apt-get update -q && apt-get install -y -q $(2) $(1); \
	  else \
	    echo "Missing packages. Run: sudo apt-get install -y $(strip $(2) $(1))"; exit 1; \
	  fi; \
	fi
endef

# Sets the shell variable `missing` to those of the Debian packages named in $(1) that are not installed.
define find_missing
	missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done
endef

all: build

deps:
	@$(call find_missing,$(PACKAGES)); $(call install_packages,$$missing)
	@$(call find_missing,$(PACKAGES_WITHOUT_RECOMMENDS)); $(call install_packages,$$missing,--no-install-recommends)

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

# Uses Orbidesk in a browser on the session's own desktop (Wayland, X11 or the stand-in one; its first
# line says which): prints the address to open (Ctrl-C ends the program). Options for the launcher go
# in ARGS, e.g. make run ARGS="--port 8080"; ARGS=--help lists them.
run: build
	@./build/bin/orbidesk --serve --desktop auto $(ARGS)

# Installs the program under PREFIX (default /usr/local), below DESTDIR when given (for packaging).
PREFIX ?= /usr/local
install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# A Debian package of the program, made by CPack, in build/package/.
package: build
	@cmake --build --preset default --target package

# The bundled demo: a desktop script drives the stand-in applications and the settings dialog and
# prints what happened. Options for the launcher go in ARGS here too.
DEMO := desktop/scripts/demo.script
demo: build
	@./build/bin/orbidesk --script $(DEMO) $(ARGS)

# The formatting of every source, the suite (the browser tests included), then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the tests of the parts that use threads under
# ThreadSanitizer, then a short pass of every fuzz target.
test: build browser-test-deps
	@tools/format-check.sh
	@$(MAKE) --no-print-directory lint
	@ctest --preset default -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory test-tsan
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)

# Refreshes the README's pictures on purpose (tests write theirs under build/ only): the browser test
# run once more, with its screenshot going to docs/.
pictures: build browser-test-deps
	@node tests/web/browser/frontend.e2e.mjs build/bin/orbidesk build/web-tests docs/browser.png

# The test preset turns leak detection on and makes any undefined behaviour fail the test.
test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

# The drivers, the driver link, the front end and the platform's cross-thread calls under
# ThreadSanitizer: only their test programs are built, and any data race fails the test.
test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	@ctest --preset tsan -j $(JOBS)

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
BENCHMARKS := bench_motion bench_startup bench_settings bench_evdev bench_frontend
BENCHMARKS += bench_x11   # under an Xvfb of its own
BENCHMARKS += bench_wayland   # under a headless sway of its own
BENCHMARKS += bench_libreoffice   # a real Calc through UNO, under an Xvfb and Openbox of its own
BENCHMARKS += bench_chain   # a device frame to the key at the program, under Xvfb and a headless sway
bench: build
	@for program in $(BENCHMARKS); do ./build/bin/$$program || exit 1; done

# clang-tidy (.clang-tidy: the bugprone checks and the program's naming) over the program's own sources,
# the plug-ins and the platform; tests, benchmarks and fuzz targets are not linted. Any finding fails.
LINTED := core device settings pluginhost handlers plugins ui app desktop drivers web launch platform
lint: build
	@run-clang-tidy -p build -j $(JOBS) -quiet "$$(pwd)/($$(echo $(LINTED) | tr ' ' '|'))/" >build/lint.log 2>&1 \
	  || { sed 's/\x1b\[[0-9;]*m//g' build/lint.log | grep -E '(warning|error):' | sort -u; exit 1; }

# Every C and C++ file against .clang-format; prints the files that differ and changes nothing.
format-check: deps
	@tools/format-check.sh

clean:
	rm -rf build build-sanitize build-tsan build-fuzz
