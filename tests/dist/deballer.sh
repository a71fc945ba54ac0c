#!/bin/bash
# A release archive as a user takes it: unpacked into a fresh folder, it
# holds what a release holds and nothing else, its sonde (under wine for
# Windows) and on Linux its Python wheel, installed into a fresh venv, show
# its own library, each of its examples builds from its header (C with gcc
# or mingw-w64, Pascal with the Free Pascal compilers the build folders set
# up, Python with the venv's python) and runs beside its library, printing
# what its README and LISEZMOI.md show, and every piece carries the
# release's version. The quick start of both documents (the same commands,
# comments aside) runs as written in a folder holding the archives: on Linux
# from the .tar.gz, under wine from both .zip (with the win32 archive, the
# win64 one beside it); on Linux so do the commands that build and run every
# example, each to a name of its own, and mypy on the Python one. An ARM
# archive runs under qemu-user against the root of its architecture's Debian
# files in BUILD_ROOT/racines: its sonde, its C examples built by Debian's
# cross compiler, its wheel installed into a venv of that architecture's
# python3 and the Python example run by it. Every
# entry of the archive (and of its wheel) is dated SECONDS, with the owner
# and mode a release gives it; no document links to a file the archive
# lacks; a host without its library fails as the README says.
#   deballer.sh ARCHIVE VERSION BUILD_ROOT SECONDS
set -u
archive=$(realpath "$1")
version=$2
construction=$(realpath "$3")
secondes=$4
source_dir=$(realpath "$(dirname "$0")/../..")
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echecs=0
echouer() {
    echo "FAIL: $(basename "$archive"): $*" >&2
    echecs=$((echecs + 1))
}

nom=$(basename "$archive")
nom=${nom%.zip}
nom=${nom%.tar.gz}
case $nom in
*-win32) cible=win32 ;;
*-win64) cible=win64 ;;
*-linux-x86_64) cible=linux ;;
*-linux-aarch64) cible=linux-aarch64 ;;
*-linux-armhf) cible=linux-armhf ;;
*) echo "deballer.sh: not a release archive: $archive" >&2; exit 2 ;;
esac
(cd "$dossier" && cmake -E tar xf "$archive") || { echouer "does not unpack"; exit 1; }
[ "$(ls "$dossier")" = "$nom" ] || echouer "holds $(ls "$dossier" | tr '\n' ' ') instead of the one folder $nom"
ici=$dossier/$nom

communs="CHANGELOG.md LICENSE README.md LISEZMOI.md include/systemepc.h include/systemepc.pas
         exemples/exemple.c exemples/exemple_chargement.c exemples/exemple.pas exemples/exemple.py
         docs/sonde_horloge.csv docs/sonde_horloge.svg"
# The architecture as wheel tags spell it; for ARM, what builds and runs its programs here.
emulateur=()
case $cible in
linux) architecture=x86_64 ;;
linux-aarch64)
    architecture=aarch64 racine=$construction/racines/arm64 cc=aarch64-linux-gnu-gcc
    emulateur=(qemu-aarch64 -L "$racine")
    ;;
linux-armhf)
    architecture=armv7l racine=$construction/racines/armhf cc=arm-linux-gnueabihf-gcc
    emulateur=(qemu-arm -L "$racine")
    ;;
esac
case $cible in
linux*)
    nom_roue=$(/usr/bin/python3 "$source_dir/tools/politique_glibc.py" roue "$version" "$architecture")
    attendus="$communs libsystemepc.so sonde $nom_roue"
    ;;
*) attendus="$communs libsystemepc.dll.a sonde.exe systemepc.dll systemepc.lib" ;;
esac
trouves=$(cd "$ici" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$trouves" = "$(echo $attendus | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')" ] || echouer "holds: $trouves"

# The version, the same in every piece.
grep -qx "#define SYSTEMEPC_VERSION \"$version\"" "$ici/include/systemepc.h" || echouer "header's SYSTEMEPC_VERSION"
grep -qx "  version_systemepc = '$version';" "$ici/include/systemepc.pas" || echouer "Pascal unit's version"
[ "$(grep -m 1 '^## ' "$ici/CHANGELOG.md" | cut -d ' ' -f 2)" = "$version" ] || echouer "CHANGELOG's last release"
for document in README.md LISEZMOI.md; do
    grep -qF "wine systemepc-$version-win32/sonde.exe info" "$ici/$document" ||
        echouer "$document's commands name another release"
done
titre=$(printf 'Syst\303\250me PC')
case $cible in
linux*) roue=$ici/$nom_roue ;;
*) roue= ;;
esac
sortie=$(/usr/bin/python3 "$source_dir/tests/dist/entrees.py" "$secondes" "$version" "$archive" $roue 2>&1) ||
    echouer "$sortie"
# What every ELF file of a Linux archive and of its wheel needs of the system.
if [ -n "$roue" ]; then
    politique=$(/usr/bin/python3 "$source_dir/tools/politique_glibc.py" verifier "$archive" "$roue") ||
        echouer "needs more than the glibc policy allows: $politique"
fi

# Every link of both documents leads to a file of the archive.
for document in README.md LISEZMOI.md; do
    for lien in $(grep -o '](\([^)#:]*\))' "$ici/$document" | sed 's/^](//; s/)$//'); do
        [ -e "$ici/$lien" ] || echouer "$document links to $lien, which the archive lacks"
    done
done

# Nothing names the folder it was built in (dlltool, for one, names an import
# library's members after the path it writes), as a path or made a symbol.
fuites=$(grep -rlaF -e "$source_dir" -e "$(printf %s "$source_dir" | tr / _)" "$ici") &&
    echouer "the build folder is named in: $fuites"

# The indented block of DOCUMENT whose first line starts with DEBUT, without
# its margin and its comments.
bloc() {
    awk -v debut="    $2" '
        !dans && index($0, debut) == 1 { dans = 1 }
        dans && !/^    / { exit }
        dans { sub(/^    /, ""); sub(/[ \t]+#.*$/, ""); print }' "$1"
}

# The examples, built into exemples (Windows programs beside the DLL, where
# the system looks for it).
exemples=$dossier/exemples
mkdir -p "$exemples/unites"
avertir=(-Wall -Wextra -pedantic -Werror)
if [ "$cible" = linux ]; then
    sonde=(env -u DISPLAY "$ici/sonde")
    bibliotheque=libsystemepc.so
    chemin=$ici/libsystemepc.so
    # The wheel installed into a fresh venv of Debian's python3 shows the instrument.
    /usr/bin/python3 -m venv "$dossier/venv" &&
        PIP_CONFIG_FILE=/dev/null "$dossier/venv/bin/pip" install -q --no-index --disable-pip-version-check "$roue" ||
        echouer "$(basename "$roue") does not install into a venv"
    sortie=$(cd "$dossier" && env -u SYSTEMEPC_LIBRARY "$dossier/venv/bin/python" -m systemepc info 2>&1) ||
        echouer "python -m systemepc info: $sortie"
    [ "$(echo "$sortie" | head -n 1)" = "$titre" ] || echouer "python -m systemepc info shows: $(echo "$sortie" | head -n 3)"
    # The types it carries, found by Debian's mypy in the venv, as the README says.
    sortie=$(cd "$ici" && /usr/bin/python3 -m mypy --strict --no-incremental --cache-dir /dev/null \
        --python-executable "$dossier/venv/bin/python" exemples/exemple.py 2>&1) ||
        echouer "mypy, as the README runs it, on exemples/exemple.py: $sortie"
    # The examples, built and run by the documents' commands in a copy of the
    # folder (with the venv of the quick start), each to its own name; the
    # programs' output is compared below. -Werror: the loading example builds clean.
    cp -r "$ici" "$exemples/archive"
    ln -s "$dossier/venv" "$exemples/archive/venv"
    commandes=$(bloc "$ici/README.md" "mkdir -p units")
    [ -n "$commandes" ] || echouer "README.md has no block of the examples starting with 'mkdir -p units'"
    [ "$(bloc "$ici/LISEZMOI.md" "mkdir -p units")" = "$commandes" ] ||
        echouer "LISEZMOI.md's commands of the examples are not the README's"
    commandes=${commandes//-pedantic/-pedantic -Werror}
    sortie=$(cd "$exemples/archive" && env -u DISPLAY -u SYSTEMEPC_LIBRARY PYTHONDONTWRITEBYTECODE=1 \
        bash -eo pipefail -c "$commandes" 2>&1 </dev/null) || echouer "the examples' commands failed: $sortie"
    for programme in exemple_c exemple_chargement exemple_pascal; do
        [ -x "$exemples/archive/$programme" ] || echouer "the examples' commands built no $programme"
    done
    [ "$(echo "$sortie" | LC_ALL=C grep -c "^Syst.*me PC$")" -eq 4 ] || echouer "the four examples printed: $sortie"
    lancer=(env -u DISPLAY -u SYSTEMEPC_LIBRARY LD_LIBRARY_PATH="$ici" PYTHONDONTWRITEBYTECODE=1)
    programmes=("$exemples/archive/exemple_c" "$exemples/archive/exemple_chargement"
                "$exemples/archive/exemple_pascal" "$dossier/venv/bin/python;$ici/exemples/exemple.py")
    # Without its library, the loading example says why, in dlerror()'s words.
    sortie=$(env LD_LIBRARY_PATH="$exemples/unites" "$exemples/archive/exemple_chargement" 2>&1)
    [ $? -eq 1 ] && [ "$sortie" = "libsystemepc.so cannot be loaded: libsystemepc.so: cannot open shared object file: No such file or directory" ] ||
        echouer "exemple_chargement without its library: $sortie"
elif [ ${#emulateur[@]} -gt 0 ]; then
    sonde=(env -u DISPLAY "${emulateur[@]}" "$ici/sonde")
    bibliotheque=libsystemepc.so
    chemin=$ici/libsystemepc.so
    # The wheel installed by pip into a venv of the architecture's own python3, reading the title.
    sortie=$(sh "$source_dir/tests/python/roue_emulee.sh" "$roue" "$dossier/roue" "$racine" "${emulateur[@]}" \
        "$racine/usr/bin/python3.11" 2>&1) || echouer "its wheel under ${emulateur[0]}: $sortie"
    # The C examples, built from the archive's header by the cross compiler as the documents build them.
    $cc -I"$ici/include" "$ici/exemples/exemple.c" -L"$ici" -lsystemepc -o "$exemples/exemple_c" ||
        echouer "exemple.c does not build from the header and libsystemepc.so"
    $cc "${avertir[@]}" -I"$ici/include" "$ici/exemples/exemple_chargement.c" -o "$exemples/exemple_chargement" ||
        echouer "exemple_chargement.c does not build clean"
    lancer=(env -u DISPLAY -u SYSTEMEPC_LIBRARY LD_LIBRARY_PATH="$ici" PYTHONDONTWRITEBYTECODE=1 "${emulateur[@]}")
    programmes=("$exemples/exemple_c" "$exemples/exemple_chargement" "$dossier/roue/venv/bin/python;$ici/exemples/exemple.py")
else
    sonde=(wine "$ici/sonde.exe")
    bibliotheque=systemepc.dll
    chemin=$(winepath -w "$ici/systemepc.dll" 2>/dev/null)
    # strings -el reads the version resource's UTF-16 texts.
    strings -el "$ici/systemepc.dll" | grep -qx "$version" || echouer "the DLL's version resource does not say $version"
    if [ "$cible" = win32 ]; then
        mingw=i686-w64-mingw32-gcc
        pascal=("$construction/win32/fpc/ppcross386" -Twin32 -Fu"$construction/win32/fpc/unites")
    else
        mingw=x86_64-w64-mingw32-gcc
        pascal=(ppcx64 -Twin64 -Px86_64 -Fu"$construction/win64/fpc/unites")
    fi
    $mingw -I"$ici/include" "$ici/exemples/exemple.c" -L"$ici" -lsystemepc.dll -o "$ici/exemple_c.exe" ||
        echouer "exemple.c does not build from the header and libsystemepc.dll.a"
    $mingw "${avertir[@]}" -I"$ici/include" "$ici/exemples/exemple_chargement.c" -o "$ici/exemple_chargement.exe" ||
        echouer "exemple_chargement.c does not build clean"
    "${pascal[@]}" -n -ve -Fu"$ici/include" -FU"$exemples/unites" -FE"$ici" -oexemple_pascal.exe \
        "$ici/exemples/exemple.pas" >"$exemples/fpc.log" 2>&1 ||
        echouer "exemple.pas does not build: $(cat "$exemples/fpc.log")"
    lancer=(wine)
    programmes=("$ici/exemple_c.exe" "$ici/exemple_chargement.exe" "$ici/exemple_pascal.exe")
    # Without the DLL: the loading example says why (LoadLibrary's error and
    # its text), the linked one does not start, with the code the README gives.
    mkdir "$exemples/sans_dll"
    cp "$ici/exemple_c.exe" "$ici/exemple_chargement.exe" "$exemples/sans_dll/"
    sortie=$(cd "$exemples/sans_dll" && wine exemple_chargement.exe 2>&1)
    [ $? -eq 1 ] && [[ $sortie == "systemepc.dll cannot be loaded: error 126: "?* ]] ||
        echouer "exemple_chargement.exe without the DLL: $sortie"
    (cd "$exemples/sans_dll" && wine exemple_c.exe >/dev/null 2>&1)
    code=$?
    [ "$code" -eq 53 ] || echouer "exemple_c.exe without the DLL exited $code, not 53 as the README says"
fi
v=$("${sonde[@]}" --version 2>&1) || echouer "sonde --version exited $?"
[ "$v" = "sonde $version" ] || echouer "sonde --version says: $v"
# Run from elsewhere: the library sonde loads is the one beside it.
sortie=$(cd "$dossier" && "${sonde[@]}" info 2>&1 </dev/null) || echouer "sonde info exited $?: $sortie"
[ "$(echo "$sortie" | head -n 1)" = "$titre" ] || echouer "sonde info shows: $(echo "$sortie" | head -n 3)"
echo "$sortie" | grep -qxF "Library: $chemin" ||
    echouer "sonde info did not load its own $bibliotheque: $(echo "$sortie" | grep Library)"

# Each prints the lines the README and LISEZMOI.md show (the Python one in UTF-8).
for programme in "${programmes[@]}"; do
    textes=
    case $programme in *.py) textes=utf-8 ;; esac
    commande=$(printf '%s;' "${lancer[@]}")$programme
    sortie=$(cd "$dossier" && cmake "-DCOMMANDE=$commande" "-DDOCUMENTS=$ici/README.md;$ici/LISEZMOI.md" \
        -DTEXTES=$textes -P "$source_dir/tests/hotes/executer_exemple.cmake" 2>&1 </dev/null) ||
        echouer "${programme##*/}: $sortie"
done

# The quick start of both documents, run with bash -e where the archives lie.
demarrage() {
    local debut=$1 premier
    premier=$(bloc "$ici/README.md" "$debut")
    [ -n "$premier" ] || { echouer "README.md has no block starting with '$debut'"; return; }
    [ "$(bloc "$ici/LISEZMOI.md" "$debut")" = "$premier" ] ||
        { echouer "LISEZMOI.md's commands from '$debut' are not the README's"; return; }
    shift
    local depart=$dossier/depart
    mkdir -p "$depart/maison"
    cp "$@" "$depart/"
    if ! sortie=$(cd "$depart" && "${demarrer[@]}" bash -eo pipefail -c "$premier" 2>&1 </dev/null); then
        echouer "the quick start from '$debut' failed: $sortie"
    elif [[ $sortie != *"$titre"* ]]; then
        echouer "the quick start from '$debut' shows no title: $sortie"
    fi
}
case $cible in
linux)
    # Debian's python3 first (its venv), no registry for pip.
    demarrer=(env -u DISPLAY -u SYSTEMEPC_LIBRARY PATH="/usr/bin:$PATH" PIP_NO_INDEX=1 PIP_CONFIG_FILE=/dev/null
              PIP_DISABLE_PIP_VERSION_CHECK=1 PYTHONDONTWRITEBYTECODE=1)
    demarrage "tar xzf systemepc-$version-linux-x86_64.tar.gz" "$archive"
    ;;
win32)
    # The private prefix the commands name is the build's, already made.
    demarrer=(env HOME="$dossier/depart/maison")
    mkdir -p "$dossier/depart/maison"
    ln -s "$construction/wine" "$dossier/depart/maison/.wine-systemepc"
    demarrage "export WINEPREFIX=" "$archive" "${archive%-win32.zip}-win64.zip"
    ;;
esac

[ "$echecs" -eq 0 ] || exit 1
echo "$(basename "$archive"): unpacked and run"
