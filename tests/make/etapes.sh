#!/bin/bash
# make test and make check fail when any of their steps fails: each step's
# program is replaced by a stand-in that fails on demand (ctest of one build
# folder, the fuzzer crashing with libFuzzer's exit status, the unpacking of
# one release archive, the release made again), the builds are taken as
# done, and make's own status is checked.
#   etapes.sh SOURCE_DIR
set -u
source_dir=$1
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
unset MAKEFLAGS MFLAGS MAKELEVEL
echecs=0

cat >"$dossier/ctest" <<'FIN'
#!/bin/sh
echo "ctest $*" >>"$APPELS"
case "$*" in *"/$ECHEC "*) echo "1 test failed"; exit 8 ;; esac
FIN
cat >"$dossier/fuzz" <<'FIN'
#!/bin/sh
echo "fuzz" >>"$APPELS"
if [ "$ECHEC" = fuzz ]; then
    echo "==4242== ERROR: libFuzzer: deadly signal"
    exit 77
fi
echo "Done 1000 runs in 1 second(s)"
FIN
cat >"$dossier/deballer" <<'FIN'
#!/bin/sh
echo "deballer $1" >>"$APPELS"
case "$ECHEC:$1" in dist-*:*-"${ECHEC#dist-}"[.-]*) echo "FAIL: $1"; exit 1 ;; esac
FIN
cat >"$dossier/refaire" <<'FIN'
#!/bin/sh
echo "refaire" >>"$APPELS"
[ "$ECHEC" != refaire ] || { echo "FAIL: an archive differs when made again"; exit 1; }
FIN
chmod +x "$dossier/ctest" "$dossier/fuzz" "$dossier/deballer" "$dossier/refaire"
construction=$dossier/build

# goal | step made to fail (none) | steps that must have run, in order
while IFS='|' read -r but echec attendu; do
    export APPELS=$dossier/appels ECHEC=$echec
    : >"$APPELS"
    make -s -C "$source_dir" CONSTRUCTION="$construction" CTEST="$dossier/ctest" FUZZ_TEXTE="$dossier/fuzz" \
        DEBALLER="$dossier/deballer" REFAIRE="$dossier/refaire" -o dependances -o substitut -o asan -o tsan -o win32 \
        -o win64 -o linux -o linux-aarch64 -o linux-armhf -o fuzz-build -o dist -o dist-win32 -o dist-win64 -o dist-linux -o dist-linux-aarch64 -o dist-linux-armhf \
        -o "$construction/wine/system.reg" -o "$construction/racines/arm64/.complete" -o "$construction/racines/armhf/.complete" \
        "$but" >"$dossier/sortie" 2>&1
    statut=$?
    faits=$(sed -E -e 's|^ctest --test-dir [^ ]*/([a-z0-9-]+) .*|\1|' \
        -e 's|^deballer .*-(win32\|win64\|linux-aarch64\|linux-armhf\|linux)[.-].*|dist-\1|' "$APPELS" | tr '\n' ' ')
    if [ -z "$echec" ]; then
        [ "$statut" -eq 0 ] || { echo "FAIL: make $but exited $statut:"; cat "$dossier/sortie"; echecs=$((echecs + 1)); }
    else
        [ "$statut" -ne 0 ] || { echo "FAIL: make $but exited 0 although $echec failed"; echecs=$((echecs + 1)); }
    fi
    [ "$faits" = "$attendu " ] || { echo "FAIL: make $but (failing: ${echec:-none}) ran: $faits"; echecs=$((echecs + 1)); }
done <<'CAS'
test||asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf substitut dist-win32 dist-win64 dist-linux dist-linux-aarch64 dist-linux-armhf refaire
test|asan|asan
test|tsan|asan tsan
test|fuzz|asan tsan fuzz
test|win32|asan tsan fuzz win32
test|win64|asan tsan fuzz win32 win64
test|linux|asan tsan fuzz win32 win64 linux
test|linux-aarch64|asan tsan fuzz win32 win64 linux linux-aarch64
test|substitut-linux-aarch64|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64
test|linux-armhf|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf
test|substitut-linux-armhf|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf
test|substitut|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf substitut
test|dist-win32|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf substitut dist-win32
test|dist-win64|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf substitut dist-win32 dist-win64
test|dist-linux|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf substitut dist-win32 dist-win64 dist-linux
test|dist-linux-aarch64|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf substitut dist-win32 dist-win64 dist-linux dist-linux-aarch64
test|dist-linux-armhf|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf substitut dist-win32 dist-win64 dist-linux dist-linux-aarch64 dist-linux-armhf
test|refaire|asan tsan fuzz win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf substitut dist-win32 dist-win64 dist-linux dist-linux-aarch64 dist-linux-armhf refaire
check||substitut win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf
check|win32|substitut win32
check|win64|substitut win32 win64
check|linux|substitut win32 win64 linux
check|linux-aarch64|substitut win32 win64 linux linux-aarch64
check|substitut-linux-armhf|substitut win32 win64 linux linux-aarch64 substitut-linux-aarch64 linux-armhf substitut-linux-armhf
CAS
exit $((echecs > 0))
