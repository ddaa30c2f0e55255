# Lumenfold: set-up and everyday targets. `make run` and `make test` each do
# the whole set-up on a fresh Debian 12 machine.

BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
BUILD_TYPE   ?= RelWithDebInfo
# One compile job per core, but no more than the free memory carries
# (about 1.5 GB per job for the Qt-heavy files).
JOBS         ?= $(shell cores=$$(nproc); mem=$$(awk '/MemAvailable/ {print int($$2 / 1500000)}' /proc/meminfo); \
                  j=$$(( mem < cores ? mem : cores )); echo $$(( j < 1 ? 1 : j )))

PACKAGES := cmake ninja-build g++ pkg-config \
  qt6-base-dev qt6-qpa-plugins qt6-image-formats-plugins \
  zlib1g-dev libfontconfig-dev libpulse-dev libturbojpeg0-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-liberation2 fonts-dejavu-core

.PHONY: all deps build run test sanitize clean install uninstall

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y" $$missing; exit 1; \
	  fi; \
	fi

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/stage/lumenfold

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMENFOLD_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Per user by default (no root needed); PREFIX=/usr/local (with DESTDIR for a
# packager) installs for every user.
install: build
	PREFIX=$(PREFIX) DESTDIR=$(DESTDIR) packaging/install.sh install $(BUILD_DIR)/stage

uninstall:
	PREFIX=$(PREFIX) DESTDIR=$(DESTDIR) packaging/install.sh uninstall

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
