# `make demo` builds everything and shows the instrument through sonde under
# wine and through the Linux shared object; `make test` runs every test,
# native, under wine and under Xvfb. Both first install what is missing on a
# Debian 12 machine.
CONSTRUCTION := $(CURDIR)/build
PROCESSEURS := $(shell nproc)
PAQUETS := make cmake g++ clang lld libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev \
           g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
           wine wine32:i386 wine64 \
           fp-compiler-3.2.2 fp-units-rtl-3.2.2 fpc-source-3.2.2 \
           libx11-dev xvfb x11-xserver-utils python3
DUREE_FUZZ_TEST ?= 20
DUREE_FUZZ ?= 600

# One private 64-bit prefix runs the programs of both sizes.
export WINEPREFIX := $(CONSTRUCTION)/wine
export WINEARCH := win64
export WINEDEBUG := -all
export WINEDLLOVERRIDES := mscoree,mshtml=

.PHONY: all demo test bench fuzz verifier-horloge dependances natif asan win32 win64 linux fuzz-build clean
all: natif win32 win64 linux

dependances:
	@sh tools/dependances.sh $(PAQUETS)

natif: dependances
	cmake -S . -B $(CONSTRUCTION)/natif -DCMAKE_BUILD_TYPE=Release -DSYSTEMEPC_BENCH=ON >/dev/null
	cmake --build $(CONSTRUCTION)/natif -j$(PROCESSEURS)

asan: dependances
	cmake -S . -B $(CONSTRUCTION)/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null
	cmake --build $(CONSTRUCTION)/asan -j$(PROCESSEURS)

# Each target of the build in its own folder, with its own tool chain.
win32 win64 linux: dependances
	cmake -S . -B $(CONSTRUCTION)/$@ -DCMAKE_TOOLCHAIN_FILE=cmake/$@.cmake >/dev/null
	cmake --build $(CONSTRUCTION)/$@ -j$(PROCESSEURS)

fuzz-build: dependances
	CC=clang CXX=clang++ cmake -S . -B $(CONSTRUCTION)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSYSTEMEPC_FUZZ=ON >/dev/null
	cmake --build $(CONSTRUCTION)/fuzz -j$(PROCESSEURS) --target fuzz_texte_vers_nombre

$(WINEPREFIX)/system.reg: | dependances
	sh tools/prefixe_wine.sh

demo: win32 win64 linux $(WINEPREFIX)/system.reg
	cd $(CONSTRUCTION)/win32 && wine ./sonde.exe
	cd $(CONSTRUCTION)/win64 && wine ./sonde.exe
	python3 bindings/python/systemepc.py $(CONSTRUCTION)/linux/libsystemepc.so

test: natif asan win32 win64 linux fuzz-build $(WINEPREFIX)/system.reg
	ctest --test-dir $(CONSTRUCTION)/asan -j$(PROCESSEURS) --output-on-failure
	mkdir -p $(CONSTRUCTION)/fuzz/corpus
	$(CONSTRUCTION)/fuzz/tests/conversions/fuzz_texte_vers_nombre -max_total_time=$(DUREE_FUZZ_TEST) \
	  -max_len=4096 -print_final_stats=1 $(CONSTRUCTION)/fuzz/corpus 2>&1 | tail -12
	ctest --test-dir $(CONSTRUCTION)/win32 --output-on-failure
	ctest --test-dir $(CONSTRUCTION)/win64 --output-on-failure
	ctest --test-dir $(CONSTRUCTION)/linux --output-on-failure
	ctest --test-dir $(CONSTRUCTION)/natif -j$(PROCESSEURS) --output-on-failure

bench: natif win32 $(WINEPREFIX)/system.reg
	$(CONSTRUCTION)/natif/tests/conversions/bench_conversions
	$(CONSTRUCTION)/natif/tests/conversions/mesure_conversions
	cd $(CONSTRUCTION)/win32 && wine tests/bench/mesure_conversions.exe
	cd $(CONSTRUCTION)/win32 && wine tests/bench/bench_appels.exe

fuzz: fuzz-build
	mkdir -p $(CONSTRUCTION)/fuzz/corpus
	$(CONSTRUCTION)/fuzz/tests/conversions/fuzz_texte_vers_nombre -max_total_time=$(DUREE_FUZZ) \
	  -max_len=4096 -jobs=$(PROCESSEURS) -workers=$(PROCESSEURS) -print_final_stats=1 $(CONSTRUCTION)/fuzz/corpus

# Every millisecond of a day of the clock channels against the exact values (minutes).
verifier-horloge: natif
	$(CONSTRUCTION)/natif/tests/conversions/test_conversions --gtest_also_run_disabled_tests \
	  --gtest_filter='horloge.DISABLED_*'

clean:
	rm -rf $(CONSTRUCTION)
