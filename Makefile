# Pelvoran's front door. `make run` and `make test` set everything up on a
# fresh Debian machine: run as root they install what is missing with
# apt-get; otherwise they print the exact apt-get line and stop.

BUILD      ?= build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

# What the product and its tests need, by Debian package.
PKGS_BUILD := cmake make g++ pkg-config libx11-dev libxext-dev libxrandr-dev libxi-dev
PKGS_TEST  := $(PKGS_BUILD) clang libclang-rt-14-dev libgtest-dev libbenchmark-dev \
              libxtst-dev xvfb openbox wmctrl x11-utils xdotool procps strace valgrind python3 \
              g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 wine64 \
              x11-xserver-utils xserver-xephyr weston xwayland dbus metacity marco \
              mate-settings-daemon-common xfwm4 icewm jwm fluxbox i3-wm herbstluftwm \
              dpkg-dev fakeroot file lintian
# The Wayland desktops the tests start (KWin, GNOME Shell) and what moves
# their pointer; installed without the desktops' recommended extras, which
# the headless sessions do not use.
PKGS_WAYLAND := kwin-wayland plasma-wayland-protocols libwayland-dev gnome-shell gjs python3-dbus
PKGS_CHECK := $(PKGS_BUILD) libgtest-dev
PKGS_PACKAGE := $(PKGS_BUILD) dpkg-dev fakeroot file lintian
PKGS_RUN   := $(PKGS_BUILD) libgtest-dev libbenchmark-dev libxtst-dev xvfb openbox x11-utils
PKGS_BENCH := $(PKGS_TEST) x11-apps

.PHONY: all build run check test bench fuzz soak windows install package deps-check deps-package deps-test deps-run deps-bench deps-wine32 clean

all: build

# deps-%: install (as root) or name the missing packages and stop.
# ensure_packages(PACKAGES[,APT_OPTIONS])
define ensure_packages
	@missing=""; for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    if [ "$$(id -u)" = 0 ]; then \
	        echo "Installing:$$missing"; \
	        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $(2) $$missing >/dev/null || exit 1; \
	    else \
	        echo "Missing packages. Run:"; \
	        echo "  sudo apt-get install -y $(2)$$missing"; \
	        exit 1; \
	    fi; \
	fi
endef

deps-check:
	$(call ensure_packages,$(PKGS_CHECK))
deps-package:
	$(call ensure_packages,$(PKGS_PACKAGE))
deps-test:
	$(call ensure_packages,$(PKGS_TEST))
	$(call ensure_packages,$(PKGS_WAYLAND),--no-install-recommends)
deps-run:
	$(call ensure_packages,$(PKGS_RUN))
deps-bench:
	$(call ensure_packages,$(PKGS_BENCH))
	$(call ensure_packages,$(PKGS_WAYLAND),--no-install-recommends)
# The PE32 product under Wine: QEMU user-mode emulation (registered anew on
# every run: the registration does not outlive the machine) and wine32:i386.
deps-wine32: deps-test
	@tools/setup-wine32.sh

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

test: deps-test deps-wine32 $(BUILD)/asan/CMakeCache.txt
	cmake --build $(BUILD)/asan -j $(JOBS)
	ctest --test-dir $(BUILD)/asan --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory windows
	$(MAKE) --no-print-directory build
	$(MAKE) --no-print-directory package
	ctest --test-dir $(BUILD) --output-on-failure -LE long -j $(JOBS)

# The fast tests: unit tests, window scenarios, golden pictures. No X server,
# window manager or Wine.
CHECK_SKIP := e2e|fault|fuzz|soak|windows|package
check: deps-check build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE '$(CHECK_SKIP)'

run: deps-run build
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
