#!/bin/bash
# The release made again gives the same archives: its linked files removed
# from the build folders (so that they are linked anew, at another time),
# make dist run again under umask 077 (the first ran under the user's, 022
# as a rule: modes taken from the disk would differ), each archive and
# SHA256SUMS compared byte for byte with the first, every entry read back;
# and the Windows files of each archive carry the commit's time in their PE
# header. Run in the source folder.
#   refaire.sh MAKE BUILD_ROOT SECONDS ARCHIVE...
set -u
make=$1
construction=$2
secondes=$3
shift 3
archives=()
for archive in "$@"; do archives+=("$(realpath "$archive")"); done
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echecs=0
echouer() {
    echo "FAIL: $*" >&2
    echecs=$((echecs + 1))
}

# TimeDateStamp of the COFF header of a PE file, as a decimal number.
horodatage_pe() {
    local pe
    pe=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
    od -An -tu4 -j $((pe + 8)) -N 4 "$1" | tr -d ' '
}

for archive in "${archives[@]}"; do
    cp "$archive" "$dossier/"
    mkdir "$dossier/$(basename "$archive").d"
    (cd "$dossier/$(basename "$archive").d" && cmake -E tar xf "$archive") || echouer "$archive does not unpack"
done
sommes=$(dirname "${archives[0]}")/SHA256SUMS
cp "$sommes" "$dossier/"
for f in "$dossier"/*.d/*/*.dll "$dossier"/*.d/*/*.exe; do
    [ -e "$f" ] || { echouer "no Windows file in the archives"; continue; }
    [ "$(horodatage_pe "$f")" = "$secondes" ] ||
        echouer "${f#"$dossier"/}: PE time stamp $(horodatage_pe "$f"), not the commit's $secondes"
done

rm -f "$construction"/win32/{systemepc.dll,sonde.exe} "$construction"/win64/{systemepc.dll,sonde.exe} \
    "$construction"/linux/{libsystemepc.so,sonde} "$construction"/linux-aarch64/{libsystemepc.so,sonde} \
    "$construction"/linux-armhf/{libsystemepc.so,sonde}
(umask 077 && "$make" -s dist) >"$dossier/journal" 2>&1 ||
    { cat "$dossier/journal" >&2; echouer "make dist, run again, failed"; }
for f in "${archives[@]}" "$sommes"; do
    cmp "$dossier/$(basename "$f")" "$f" || echouer "$(basename "$f") differs when made again under umask 077"
done
version=$(cat VERSION)
/usr/bin/python3 tests/dist/entrees.py "$secondes" "$version" "${archives[@]}" || echouer "entries made under umask 077"
[ "$echecs" -eq 0 ] || exit 1
echo "the release made again under umask 077: $# archives and SHA256SUMS identical, Windows files dated $secondes"
