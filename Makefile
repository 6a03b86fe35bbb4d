# Pelvoran's front door. `make run` and `make test` set everything up on a
# fresh Debian machine: run as root they install what is missing with
# apt-get; otherwise they print the exact apt-get line and stop.

BUILD      ?= build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

# What each part needs, by Debian package; each list is written once and the
# deps-* targets below combine them. Every install leaves out the packages'
# recommended extras (tools/apt-install.sh), so each list names in full
# what is used.
# The X libraries' packages come from the X11 backend's list of them.
PKGS_BUILD   := cmake make g++ pkg-config libx11-dev libxext-dev \
                $(shell sed -n 's/^set.PELVORAN_X11_[A-Za-z]*_PACKAGE \([^ ]*\) .*/\1/p' ui/platform/x11/backend.cmake)
# The pointer module's cursor capture source: the core protocol and
# wayland-scanner, and protocol descriptions newer than Debian 12's own.
PKGS_BUILD   += libwayland-dev
PKGS_BUILD_BACKPORTS := wayland-protocols>=1.37
PKGS_GTEST   := libgtest-dev
# The window managers the X tests run under, from their list; the first,
# openbox, is the one every other X test and the demo run under.
PKGS_WMS     := $(shell sed -e 's/\#.*//' -e 's/^[^ ]*//' tests/e2e/window-managers)
# A private X display for the demo and the end-to-end driver (Xvfb compiles
# its keymap with xkbcomp; with-xvfb builds the font caches).
PKGS_DISPLAY := libxtst-dev xvfb xkb-data x11-xkb-utils x11-utils fontconfig $(firstword $(PKGS_WMS))
PKGS_X_TESTS := $(PKGS_WMS) wmctrl xdotool procps strace valgrind python3 x11-xserver-utils \
                xserver-xephyr weston xwayland dbus
PKGS_SANITIZE := clang libclang-rt-14-dev
# The Windows programs and Wine, with the X libraries and fonts Wine's X
# driver loads (tools/setup-wine32.sh adds the 32-bit half).
PKGS_WINE_XLIBS := libxrandr2 libxinerama1 libxrender1 libxcursor1 libxi6 libxcomposite1 \
                   libxfixes3 libxxf86vm1
PKGS_WINDOWS := g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 \
                binutils-mingw-w64-x86-64 wine64 fonts-wine $(PKGS_WINE_XLIBS)
# The Wayland desktops the tests start (KWin, GNOME Shell) and what moves
# their pointer.
PKGS_WAYLAND := kwin-wayland plasma-wayland-protocols gnome-shell gjs libglib2.0-bin python3-dbus
PKGS_PACKAGE := dpkg-dev fakeroot file lintian
# The lab of today's desktops: a Debian testing root (tools/lab-root.sh).
PKGS_LAB     := debootstrap
PKGS_BENCH   := libbenchmark-dev x11-apps

DEPS_CHECK := $(sort $(PKGS_BUILD) $(PKGS_GTEST))
DEPS_RUN   := $(sort $(PKGS_BUILD) $(PKGS_DISPLAY))
DEPS_TEST  := $(sort $(PKGS_BUILD) $(PKGS_GTEST) $(PKGS_DISPLAY) $(PKGS_X_TESTS) $(PKGS_SANITIZE) \
              $(PKGS_WINDOWS) $(PKGS_WAYLAND) $(PKGS_PACKAGE) $(PKGS_LAB) $(PKGS_BENCH))

# What `make run` builds: the program and its pointer module (tools/run.sh
# adds the demo's driver and headless replay when there is no display).
RUN_TARGETS := HLV_Pelvoran pelvoran_pointer

.PHONY: all build configure run check test test-builds test-lab-root bench fuzz soak windows install package deps-check deps-package deps-test deps-run deps-bench deps-wine32 clean

all: build

# deps-*: install (as root) or name the missing packages and stop.
INSTALL_BACKPORTS := tools/apt-install.sh -t bookworm-backports '$(PKGS_BUILD_BACKPORTS)'
deps-check:
	@tools/apt-install.sh $(DEPS_CHECK)
	@$(INSTALL_BACKPORTS)
deps-package:
	@tools/apt-install.sh $(PKGS_BUILD) $(PKGS_PACKAGE)
	@$(INSTALL_BACKPORTS)
deps-test:
	@tools/apt-install.sh $(DEPS_TEST)
	@$(INSTALL_BACKPORTS)
deps-run:
	@tools/apt-install.sh $(DEPS_RUN)
	@$(INSTALL_BACKPORTS)
deps-bench: deps-test
# The PE32 product under Wine: QEMU user-mode emulation (registered anew on
# every run: the registration does not outlive the machine) and wine32:i386
# with the 32-bit X libraries Wine's X driver loads.
deps-wine32: deps-test
	@tools/setup-wine32.sh $(addsuffix :i386,$(PKGS_WINE_XLIBS))

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPELVORAN_BENCH=ON

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The unit and scenario tests again, under AddressSanitizer and UBSan.
$(BUILD)/asan/CMakeCache.txt:
	cmake -S . -B $(BUILD)/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DPELVORAN_SANITIZE=ON \
	    -DPELVORAN_E2E=OFF -DPELVORAN_FUZZ=OFF -DPELVORAN_BENCH=OFF

$(BUILD)/win32/CMakeCache.txt:
	cmake -S . -B $(BUILD)/win32 $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=MinSizeRel \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake
$(BUILD)/win64/CMakeCache.txt:
	cmake -S . -B $(BUILD)/win64 $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=MinSizeRel \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64-w64-mingw32.cmake

windows: $(BUILD)/win32/CMakeCache.txt $(BUILD)/win64/CMakeCache.txt
	cmake --build $(BUILD)/win32 -j $(JOBS)
	cmake --build $(BUILD)/win64 -j $(JOBS)
	mkdir -p dist/win32 dist/win64
	cp $(BUILD)/win32/window/HLV_Pelvoran.exe dist/win32/HLV_Pelvoran.exe
	cp $(BUILD)/win64/window/HLV_Pelvoran.exe dist/win64/HLV_Pelvoran.exe

# Configured afresh on every run (a few seconds): a test group whose tool
# was installed since the last configure joins the run, and one whose tool
# is missing stops it with the tool's name (PELVORAN_ALL_TESTS).
configure:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPELVORAN_BENCH=ON \
	    -DPELVORAN_ALL_TESTS=ON

# Every test group: the fast tests under AddressSanitizer and UBSan, then
# every group of the Release build but the long runs of `make fuzz` and
# `make soak`; at the end, the groups run with their counts. The lab's root
# (mostly downloads) is built beside the builds (mostly the processor).
test: deps-test deps-wine32
	$(MAKE) --no-print-directory -j2 test-lab-root test-builds
	ctest --test-dir $(BUILD) --output-on-failure -LE long -j $(JOBS)
	@tools/test-groups.sh $(BUILD)/asan . && \
	    tools/test-groups.sh $(BUILD) . long 'make fuzz, make soak'

test-builds: $(BUILD)/asan/CMakeCache.txt
	cmake --build $(BUILD)/asan -j $(JOBS)
	ctest --test-dir $(BUILD)/asan --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory windows
	$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) -j $(JOBS)
	$(MAKE) --no-print-directory package

# The lab of today's desktops: a Debian testing root under the build folder,
# built again only when tests/lab/root.list changes.
test-lab-root:
	@mkdir -p $(BUILD)
	@echo "Building the lab's root in the background (log: $(BUILD)/lab-root.log)"
	@tools/lab-root.sh $(BUILD)/lab >$(BUILD)/lab-root.log 2>&1 || { cat $(BUILD)/lab-root.log; exit 1; }
	@tail -n 1 $(BUILD)/lab-root.log

# The fast tests: unit tests, window scenarios, golden pictures, the
# configure checks (label "fast"). No X server, window manager or Wine.
check: deps-check build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L '^fast$$'
	@tools/test-groups.sh $(BUILD) '^fast$$' '' 'make test'

run: deps-run $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	tools/run.sh $(BUILD)

bench: deps-bench build
	tools/bench.sh $(BUILD)

fuzz: deps-test build
	ctest --test-dir $(BUILD) -L fuzz-long --output-on-failure

soak: deps-test build
	ctest --test-dir $(BUILD) -L soak-long --output-on-failure

# dist/pelvoran_<version>_<arch>.deb, checked by lintian (which must report
# no error); the package test in `make test` installs it into a scratch root.
package: deps-package
	@mkdir -p $(BUILD)
	packaging/build-deb.sh $(BUILD)/package dist > $(BUILD)/package.log || { cat $(BUILD)/package.log; exit 1; }
	@deb=$$(tail -n1 $(BUILD)/package.log); echo "$$deb"; \
	    lintian --fail-on error --info "$$deb"

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) dist
