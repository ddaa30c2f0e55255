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
  zlib1g-dev libdeflate-dev libfontconfig-dev libpulse-dev libturbojpeg0-dev libpng-dev libheif-dev \
  libjpeg62-turbo-dev libheif1 \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-liberation2 fonts-dejavu-core fonts-droid-fallback fonts-noto-color-emoji \
  qt6-svg-dev qt6-wayland qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n \
  appstream appstream-util desktop-file-utils lintian file weston xvfb xdotool x11-utils clang-format

.PHONY: all deps build app run test sanitize fuzz fuzz-deps bench clean install uninstall package screenshots

all: build

deps:
	@packaging/need-packages.sh $(PACKAGES)

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the program needs to run: itself, its tools, the content and the
# help, without the tests and benchmarks.
app: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target lumenfold_app

run: app
	$(BUILD_DIR)/stage/lumenfold

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@tests/print_skips.sh $(BUILD_DIR)

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMENFOLD_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)
	@tests/print_skips.sh $(SANITIZE_DIR)

# Per user by default (no root needed); PREFIX=/usr/local (with DESTDIR for a
# packager) installs for every user through the build's install rules, as
# `cmake --install build --prefix PREFIX` does. `make package` builds the
# Debian package (cpack -G DEB) in the build folder.
install: app
	PREFIX=$(PREFIX) DESTDIR=$(DESTDIR) packaging/install.sh install $(BUILD_DIR)/stage $(BUILD_DIR)/stage.files

uninstall:
	PREFIX=$(PREFIX) DESTDIR=$(DESTDIR) packaging/install.sh uninstall $(abspath $(BUILD_DIR))/install_manifest.txt

package: app
	cd $(BUILD_DIR) && cpack -G DEB

# Benchmarks (not part of the tests, built only here): every bench under
# bench/, then the pack reader against zlib and lumenfold-pack extract
# against unzip -p.
# What the benchmarks measure against: the codec floor (djpeg, cjpeg),
# libvips, ImageMagick, the timing tool, and the X extensions the GUI
# latency bench drives the program with.
BENCH_PACKAGES := libjpeg-turbo-progs libvips-tools libvips-dev imagemagick hyperfine \
  libxtst-dev libxdamage-dev libxfixes-dev

bench: deps $(BUILD_DIR)/build.ninja
	@packaging/need-packages.sh $(BENCH_PACKAGES)
	cmake -S . -B $(BUILD_DIR) -DLUMENFOLD_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cmake --build $(BUILD_DIR) --target bench_pack

# Fuzzing: each libFuzzer target runs FUZZ_TIME seconds from the generated
# seeds, the committed regression inputs and (for bitmaps) the public BMP
# suite read in place. New inputs collect in $(FUZZ_DIR)/corpus; a crash
# lands in $(FUZZ_DIR)/artifacts and belongs in tests/fuzz/<target>/ once fixed.
FUZZ_DIR      ?= build-fuzz
FUZZ_TIME     ?= 120
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
FUZZ_TARGETS  ?= pack_archive dib_file project_file exif_orientation wave_sound animated_cursor art_sources \
                 png_direct recovery_file project_extras heif_coded_size
BMPSUITE      ?= $(abspath ../shared/testdata/bmpsuite)

fuzz-deps:
	@packaging/need-packages.sh $(FUZZ_PACKAGES)

fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMENFOLD_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_seeds $(addprefix fuzz_,$(FUZZ_TARGETS))
	$(FUZZ_DIR)/tests/fuzz/fuzz_seeds $(FUZZ_DIR)/seeds
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/seeds/$$t $(FUZZ_DIR)/artifacts; \
	  extra=""; \
	  if [ $$t = dib_file ]; then \
	    for d in g q b x; do [ -d $(BMPSUITE)/$$d ] && extra="$$extra $(BMPSUITE)/$$d"; done; \
	  fi; \
	  echo "== fuzz_$$t for $(FUZZ_TIME) s"; \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  $(FUZZ_DIR)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_TIME) -max_len=65536 -timeout=10 \
	    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/artifacts/$$t- \
	    $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/seeds/$$t tests/fuzz/$$t $$extra; \
	done

# The README's pictures, taken from the program running under Xvfb on its
# default content, and the frame library's pictures made from that content.
SCREENSHOT_PACKAGES := xvfb xdotool imagemagick x11-utils

screenshots: app
	@packaging/need-packages.sh $(SCREENSHOT_PACKAGES)
	packaging/screenshots.sh $(BUILD_DIR)/stage docs/screenshots
	packaging/frame_sheet.sh $(BUILD_DIR)/stage docs/screenshots

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
