# `make demo` builds everything and shows the instrument through sonde under
# wine; `make test` runs every test, native and under wine. Both first
# install what is missing on a Debian 12 machine.
CONSTRUCTION := $(CURDIR)/build
PROCESSEURS := $(shell nproc)
PAQUETS := make cmake g++ clang lld libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev \
           g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 \
           fp-compiler-3.2.2 fp-units-rtl-3.2.2 fpc-source-3.2.2
DUREE_FUZZ_TEST ?= 20
DUREE_FUZZ ?= 600

export WINEPREFIX := $(CONSTRUCTION)/win32/wine
export WINEDEBUG := -all
export WINEDLLOVERRIDES := mscoree,mshtml=

.PHONY: all demo test bench fuzz dependances natif asan win32 fuzz-build clean
all: natif win32

dependances:
	@sh tools/dependances.sh $(PAQUETS)

natif: dependances
	cmake -S . -B $(CONSTRUCTION)/natif -DCMAKE_BUILD_TYPE=Release -DSYSTEMEPC_BENCH=ON >/dev/null
	cmake --build $(CONSTRUCTION)/natif -j$(PROCESSEURS)

asan: dependances
	cmake -S . -B $(CONSTRUCTION)/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null
	cmake --build $(CONSTRUCTION)/asan -j$(PROCESSEURS)

win32: dependances
	cmake -S . -B $(CONSTRUCTION)/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
	cmake --build $(CONSTRUCTION)/win32 -j$(PROCESSEURS)

fuzz-build: dependances
	CC=clang CXX=clang++ cmake -S . -B $(CONSTRUCTION)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSYSTEMEPC_FUZZ=ON >/dev/null
	cmake --build $(CONSTRUCTION)/fuzz -j$(PROCESSEURS) --target fuzz_texte_vers_nombre

$(WINEPREFIX)/system.reg: | dependances
	mkdir -p $(CONSTRUCTION)
	wineboot -i && wineserver -w

demo: win32 $(WINEPREFIX)/system.reg
	cd $(CONSTRUCTION)/win32 && wine ./sonde.exe

test: natif asan win32 fuzz-build $(WINEPREFIX)/system.reg
	ctest --test-dir $(CONSTRUCTION)/asan -j$(PROCESSEURS) --output-on-failure
	mkdir -p $(CONSTRUCTION)/fuzz/corpus
	$(CONSTRUCTION)/fuzz/tests/conversions/fuzz_texte_vers_nombre -max_total_time=$(DUREE_FUZZ_TEST) \
	  -max_len=4096 -print_final_stats=1 $(CONSTRUCTION)/fuzz/corpus 2>&1 | tail -12
	ctest --test-dir $(CONSTRUCTION)/win32 --output-on-failure
	ctest --test-dir $(CONSTRUCTION)/natif -j$(PROCESSEURS) --output-on-failure

bench: natif win32 $(WINEPREFIX)/system.reg
	$(CONSTRUCTION)/natif/tests/conversions/bench_conversions
	cd $(CONSTRUCTION)/win32 && wine ./bench_appels.exe

fuzz: fuzz-build
	mkdir -p $(CONSTRUCTION)/fuzz/corpus
	$(CONSTRUCTION)/fuzz/tests/conversions/fuzz_texte_vers_nombre -max_total_time=$(DUREE_FUZZ) \
	  -max_len=4096 -jobs=$(PROCESSEURS) -workers=$(PROCESSEURS) -print_final_stats=1 $(CONSTRUCTION)/fuzz/corpus

clean:
	rm -rf $(CONSTRUCTION)
