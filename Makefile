# `make demo` builds the libraries and sonde and shows the instrument through
# sonde under wine and through the Linux shared object; `make test` runs every
# test, native, under wine and under Xvfb. Both first install what is missing
# on a Debian 12 machine. `make check` is the developer's loop: the stand-in's,
# wine and Linux tests, no install, no sanitizers, no fuzzing.
CONSTRUCTION := $(CURDIR)/build
# A step fails when any command of it fails, piped ones included.
SHELL := /bin/bash
.SHELLFLAGS := -eo pipefail -c
PROCESSEURS := $(shell nproc)
PAQUETS := make cmake g++ clang lld libclang-rt-14-dev libgtest-dev libgmock-dev libgmp-dev \
           g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
           wine wine32:i386 wine64 tmux \
           fp-compiler-3.2.2 fp-units-rtl-3.2.2 fpc-source-3.2.2 llvm-14 \
           libx11-dev xvfb x11-xserver-utils python3 \
           unzip python3-setuptools python3-build python3-wheel python3-venv python3-pytest python3-mypy \
           librsvg2-bin chromium clang-format libreoffice-calc-nogui
# Installed without what they recommend: qemu-user's would register its
# emulators for every program of the machine.
PAQUETS_SANS_RECOMMANDES := g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user
VERSION := $(shell cat VERSION)
DUREE_FUZZ_TEST ?= 20
DUREE_FUZZ ?= 600
FUZZ_TEXTE ?= $(CONSTRUCTION)/fuzz/tests/conversions/fuzz_texte_vers_nombre
CTEST ?= ctest
# Without address randomisation, as the wine tests run.
DEBALLER ?= setarch -R bash tests/dist/deballer.sh
REFAIRE ?= bash tests/dist/refaire.sh

# Build output goes to build/journaux/STEP.log, shown when the step fails;
# V=1 shows the commands and their output as they run.
JOURNAUX := $(CONSTRUCTION)/journaux
ifeq ($(V),1)
Q :=
journal = $(2)
else
Q := @
journal = mkdir -p $(JOURNAUX) && echo "build $(1)" && { $(2); } >$(JOURNAUX)/$(1).log 2>&1 || \
  { tail -n 40 $(JOURNAUX)/$(1).log >&2; echo "$(1) failed: see $(JOURNAUX)/$(1).log" >&2; exit 1; }
endif
# The time of the commit checked out (seconds since 1970), which the Windows
# files that ship and every entry of the archives carry; SOURCE_DATE_EPOCH,
# when set, takes its place.
DATE_SOURCE := $(or $(SOURCE_DATE_EPOCH),$(shell git log -1 --format=%ct 2>/dev/null))
configurer = cmake -S . -B $(CONSTRUCTION)/$(1) -DCMAKE_TOOLCHAIN_FILE=cmake/chaines/$(1).cmake \
  -DSYSTEMEPC_DATE_SOURCE=$(DATE_SOURCE) $(OPTIONS_$(1)) -DSYSTEMEPC_WINEPREFIX=$(WINEPREFIX)
ASAN_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
TSAN_FLAGS := -fsanitize=thread -fno-omit-frame-pointer
# A data race reported fails the test that met it (at its first report).
TSAN_OPTIONS_TESTS := halt_on_error=1 second_deadlock_stack=1

# make check installs nothing: it trusts the machine to be ready.
ifeq ($(filter check,$(MAKECMDGOALS)),)
INSTALLATION := dependances
endif

# One private 64-bit prefix runs the programs of both sizes, with wine's
# settings of cmake/wine.env; each target's programs are started as the tests
# start them, without address randomisation (see LANCEUR_WINE in
# cmake/recettes/windows.cmake).
export WINEPREFIX := $(CONSTRUCTION)/wine
include cmake/wine.env
export WINEARCH WINEDEBUG WINEDLLOVERRIDES
lancer = setarch -R $(WINE_$(1))

.PHONY: all demo test check bench soak fuzz verifier-horloge verifier-arm dependances substitut asan tsan win32 win64 linux fuzz-build clean \
        linux-aarch64 linux-armhf test-linux-aarch64 test-linux-armhf \
        dist dist-win32 dist-win64 dist-linux dist-linux-aarch64 dist-linux-armhf reproductible test-dist test-substitut test-asan test-tsan test-fuzz test-win32 \
        test-win64 test-linux format \
        montrer-win32 montrer-win64 montrer-linux
all: substitut win32 win64 linux linux-aarch64 linux-armhf

dependances:
	@sh tools/dependances.sh $(PAQUETS)
	@sh tools/dependances.sh --no-install-recommends $(PAQUETS_SANS_RECOMMANDES)

substitut: $(INSTALLATION)
	$(Q)$(call journal,$@,cmake -S . -B $(CONSTRUCTION)/substitut -DCMAKE_BUILD_TYPE=Release -DSYSTEMEPC_BENCH=ON && \
	  cmake --build $(CONSTRUCTION)/substitut -j$(PROCESSEURS))

asan: $(INSTALLATION)
	$(Q)$(call journal,$@,cmake -S . -B $(CONSTRUCTION)/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="$(ASAN_FLAGS)" && cmake --build $(CONSTRUCTION)/asan -j$(PROCESSEURS))

# The native tests under ThreadSanitizer: threads sharing the process-wide state race on nothing.
tsan: $(INSTALLATION)
	$(Q)$(call journal,$@,cmake -S . -B $(CONSTRUCTION)/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="$(TSAN_FLAGS)" && cmake --build $(CONSTRUCTION)/tsan -j$(PROCESSEURS))

# Each target of the build in its own folder, with its own tool chain.
win32 win64 linux: $(INSTALLATION)
	$(Q)$(call journal,$@,$(call configurer,$@) && cmake --build $(CONSTRUCTION)/$@ -j$(PROCESSEURS))

# The ARM targets, cross-compiled and run under qemu-user against a root of
# the architecture's own Debian files (C library, X, GoogleTest, GMP,
# Python), made once in $(CONSTRUCTION)/racines/ without changing the
# machine; each with the stand-in's build of its architecture beside it
# (substitut-linux-aarch64, substitut-linux-armhf).
ARCH_DEBIAN_linux-aarch64 := arm64
ARCH_DEBIAN_linux-armhf := armhf
racine = $(CONSTRUCTION)/racines/$(ARCH_DEBIAN_$(1))
OPTIONS_linux-aarch64 = -DSYSTEMEPC_RACINE=$(call racine,linux-aarch64)
OPTIONS_linux-armhf = -DSYSTEMEPC_RACINE=$(call racine,linux-armhf)
$(CONSTRUCTION)/racines/%/.complete: | $(INSTALLATION)
	$(Q)$(call journal,racine-$*,sh tools/racine_etrangere.sh $* $(CONSTRUCTION)/racines/$*)
linux-aarch64 dist-linux-aarch64: $(call racine,linux-aarch64)/.complete
linux-armhf dist-linux-armhf: $(call racine,linux-armhf)/.complete
linux-aarch64 linux-armhf: $(INSTALLATION)
	$(Q)$(call journal,$@,$(call configurer,$@) && cmake --build $(CONSTRUCTION)/$@ -j$(PROCESSEURS))
	$(Q)$(call journal,substitut-$@,cmake -S . -B $(CONSTRUCTION)/substitut-$@ \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/chaines/$@.cmake -DSYSTEMEPC_SUBSTITUT=ON -DSYSTEMEPC_RACINE=$(call racine,$@) && \
	  cmake --build $(CONSTRUCTION)/substitut-$@ -j$(PROCESSEURS))

# What the demo shows, nothing else: each library and its sonde.
A_MONTRER_win32 := systemepc sonde
A_MONTRER_win64 := systemepc sonde
A_MONTRER_linux := systemepc sonde
montrer-win32 montrer-win64 montrer-linux: montrer-%: $(INSTALLATION)
	$(Q)$(call journal,$@,$(call configurer,$*) && cmake --build $(CONSTRUCTION)/$* -j$(PROCESSEURS) --target $(A_MONTRER_$*))

fuzz-build: $(INSTALLATION)
	$(Q)$(call journal,$@,CC=clang CXX=clang++ cmake -S . -B $(CONSTRUCTION)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSYSTEMEPC_FUZZ=ON && cmake --build $(CONSTRUCTION)/fuzz -j$(PROCESSEURS) --target fuzz_texte_vers_nombre)

$(WINEPREFIX)/system.reg: | $(INSTALLATION)
	$(Q)$(call journal,prefixe-wine,sh tools/prefixe_wine.sh)

demo: montrer-win32 montrer-win64 montrer-linux $(WINEPREFIX)/system.reg
	cd $(CONSTRUCTION)/win32 && $(call lancer,win32) ./sonde.exe
	cd $(CONSTRUCTION)/win64 && $(call lancer,win64) ./sonde.exe
	$(CONSTRUCTION)/linux/sonde

test: test-asan test-tsan test-fuzz test-win32 test-win64 test-linux test-linux-aarch64 test-linux-armhf test-substitut \
      test-dist
check: test-substitut test-win32 test-win64 test-linux test-linux-aarch64 test-linux-armhf

test-substitut test-asan test-linux: test-%: %
	$(CTEST) --test-dir $(CONSTRUCTION)/$* -j$(PROCESSEURS) --output-on-failure

# Under qemu-user the stand-in's exhaustive checks (the clock against exact
# values, the conversions' exact comparison, every pair of readings across
# the clock memory's fields) take minutes: make verifier-arm runs them.
EXHAUSTIFS_ARM := HorlogeExacte|conversions_comparaison_exacte|LectureDHorlogeJamaisPriseALaPrecedente
test-linux-aarch64 test-linux-armhf: test-%: %
	$(CTEST) --test-dir $(CONSTRUCTION)/$* -j$(PROCESSEURS) --output-on-failure
	$(CTEST) --test-dir $(CONSTRUCTION)/substitut-$* -j$(PROCESSEURS) --output-on-failure -E '$(EXHAUSTIFS_ARM)'
verifier-arm: linux-aarch64 linux-armhf
	$(Q)$(call journal,$@,for a in aarch64 armhf; do \
	  cmake --build $(CONSTRUCTION)/substitut-linux-$$a -j$(PROCESSEURS) --target test_conversions_exact || exit 1; done)
	$(CTEST) --test-dir $(CONSTRUCTION)/substitut-linux-aarch64 -j$(PROCESSEURS) --output-on-failure -R '$(EXHAUSTIFS_ARM)'
	$(CTEST) --test-dir $(CONSTRUCTION)/substitut-linux-armhf -j$(PROCESSEURS) --output-on-failure -R '$(EXHAUSTIFS_ARM)'

test-tsan: tsan
	TSAN_OPTIONS="$(TSAN_OPTIONS_TESTS)" $(CTEST) --test-dir $(CONSTRUCTION)/tsan -j$(PROCESSEURS) --output-on-failure

# The tests of both sizes share one wine prefix; each folder's tests run in parallel.
test-win32 test-win64: test-%: % $(WINEPREFIX)/system.reg
	$(CTEST) --test-dir $(CONSTRUCTION)/$* -j$(PROCESSEURS) --output-on-failure

test-fuzz: fuzz-build
	mkdir -p $(CONSTRUCTION)/fuzz/corpus
	$(FUZZ_TEXTE) -max_total_time=$(DUREE_FUZZ_TEST) -max_len=4096 -print_final_stats=1 \
	  $(CONSTRUCTION)/fuzz/corpus 2>&1 | tail -12

# The release archives in dist/, each built from only what it ships, and
# their SHA-256 in dist/SHA256SUMS.
A_LIVRER_win32 := systemepc sonde bibliotheque_import
A_LIVRER_win64 := systemepc sonde bibliotheque_import
A_LIVRER_linux := systemepc sonde paquet_python
A_LIVRER_linux-aarch64 := $(A_LIVRER_linux)
A_LIVRER_linux-armhf := $(A_LIVRER_linux)
# The wheels' names from the glibc policy, read when used (after the install).
ARCHIVES = systemepc-$(VERSION)-win32.zip systemepc-$(VERSION)-win64.zip systemepc-$(VERSION)-linux-x86_64.tar.gz \
           systemepc-$(VERSION)-linux-aarch64.tar.gz systemepc-$(VERSION)-linux-armhf.tar.gz \
           $(foreach a,x86_64 aarch64 armv7l,$(shell /usr/bin/python3 tools/politique_glibc.py roue $(VERSION) $(a)))
dist: dist-win32 dist-win64 dist-linux dist-linux-aarch64 dist-linux-armhf
	$(Q)cd dist && sha256sum $(ARCHIVES) | tee SHA256SUMS
dist-win32 dist-win64 dist-linux dist-linux-aarch64 dist-linux-armhf: dist-%: $(INSTALLATION)
	$(Q)$(call journal,$@,$(call configurer,$*) && cmake --build $(CONSTRUCTION)/$* -j$(PROCESSEURS) --target $(A_LIVRER_$*))
	$(Q)SOURCE_DATE_EPOCH=$(DATE_SOURCE) sh tools/distribuer.sh $* $(VERSION) $(CONSTRUCTION)/$* dist

# Each archive unpacked elsewhere, its examples built (Pascal with the
# compilers the Windows builds set up) and run; then the release made again,
# which must give the same archives.
test-dist: dist win32 win64 $(WINEPREFIX)/system.reg
	$(DEBALLER) dist/systemepc-$(VERSION)-win32.zip $(VERSION) $(CONSTRUCTION) "$(DATE_SOURCE)"
	$(DEBALLER) dist/systemepc-$(VERSION)-win64.zip $(VERSION) $(CONSTRUCTION) "$(DATE_SOURCE)"
	$(DEBALLER) dist/systemepc-$(VERSION)-linux-x86_64.tar.gz $(VERSION) $(CONSTRUCTION) "$(DATE_SOURCE)"
	$(DEBALLER) dist/systemepc-$(VERSION)-linux-aarch64.tar.gz $(VERSION) $(CONSTRUCTION) "$(DATE_SOURCE)"
	$(DEBALLER) dist/systemepc-$(VERSION)-linux-armhf.tar.gz $(VERSION) $(CONSTRUCTION) "$(DATE_SOURCE)"
	$(REFAIRE) "$(MAKE)" $(CONSTRUCTION) "$(DATE_SOURCE)" $(addprefix dist/,$(ARCHIVES))

# The release built in two fresh clones of the commit checked out, every file
# compared (not part of make test: it builds everything twice more).
reproductible:
	bash tests/dist/reproductible.sh . $(CONSTRUCTION)/reproductible

# One table: the first program prints the heading, each its rows.
bench: substitut win32 win64 $(WINEPREFIX)/system.reg
	@$(CONSTRUCTION)/substitut/tests/conversions/mesure_conversions
	@cd $(CONSTRUCTION)/win32 && $(call lancer,win32) tests/bench/mesure_conversions.exe --lignes
	@cd $(CONSTRUCTION)/win64 && $(call lancer,win64) tests/bench/mesure_conversions.exe --lignes
	@cd $(CONSTRUCTION)/win32 && $(call lancer,win32) tests/bench/bench_appels.exe --lignes
	@cd $(CONSTRUCTION)/win64 && $(call lancer,win64) tests/bench/bench_appels.exe --lignes

# 100,000 rounds of load, calls from five threads, unload, for each library:
# what the process holds, per round, as they go.
TOURS_SOAK ?= 100000
soak: win32 win64 linux $(WINEPREFIX)/system.reg
	cd $(CONSTRUCTION)/win32 && $(call lancer,win32) ./rechargement.exe soak $(TOURS_SOAK)
	cd $(CONSTRUCTION)/win64 && $(call lancer,win64) ./rechargement.exe soak $(TOURS_SOAK)
	$(CONSTRUCTION)/linux/rechargement soak $(TOURS_SOAK)

fuzz: fuzz-build
	mkdir -p $(CONSTRUCTION)/fuzz/corpus
	$(FUZZ_TEXTE) -max_total_time=$(DUREE_FUZZ) \
	  -max_len=4096 -jobs=$(PROCESSEURS) -workers=$(PROCESSEURS) -print_final_stats=1 $(CONSTRUCTION)/fuzz/corpus

# Every millisecond of a day of the clock channels against the exact values (minutes).
verifier-horloge: substitut
	$(CONSTRUCTION)/substitut/tests/conversions/test_conversions --gtest_also_run_disabled_tests \
	  --gtest_filter='HorlogeExacte.DISABLED_*'

# The C and C++ sources put in the style of .clang-format (make check's
# sources_au_format fails on a file that departs from it).
format:
	bash tools/formater.sh .

clean:
	rm -rf $(CONSTRUCTION) dist
