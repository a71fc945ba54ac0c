#!/bin/sh
# Makes the release archive of a target from its build folder:
# DESTINATION/systemepc-VERSION-win32.zip (win64 likewise) or
# DESTINATION/systemepc-VERSION-linux-x86_64.tar.gz (linux-aarch64 and
# linux-armhf likewise), holding one folder of the same name; for Linux also
# the Python wheel, in the archive and beside it.
#   distribuer.sh win32|win64|linux|linux-aarch64|linux-armhf VERSION BUILD_FOLDER DESTINATION
set -eu
cible=$1
version=$2
construction=$(realpath "$3")
destination=$(realpath -m "$4")
racine=$(realpath "$(dirname "$0")/..")

# From the build folder / from the sources, per target.
case $cible in
win32 | win64)
    nom=systemepc-$version-$cible
    construits="systemepc.dll sonde.exe libsystemepc.dll.a systemepc.lib"
    sources="include/systemepc.h include/systemepc.pas"
    ;;
linux | linux-aarch64 | linux-armhf)
    nom=systemepc-$version-$cible
    [ "$cible" = linux ] && nom=$nom-x86_64
    architecture=$(/usr/bin/python3 "$racine/tools/politique_glibc.py" architecture "$construction/libsystemepc.so")
    roue=$(/usr/bin/python3 "$racine/tools/politique_glibc.py" roue "$version" "$architecture")
    construits="libsystemepc.so sonde $roue"
    sources="include/systemepc.h include/systemepc.pas"
    ;;
*)
    echo "distribuer.sh: unknown target $cible" >&2
    exit 2
    ;;
esac
sources="$sources README.md LISEZMOI.md LICENSE CHANGELOG.md $(cd "$racine" && echo exemples/* docs/*)"

secondes=${SOURCE_DATE_EPOCH:-$(git -C "$racine" log -1 --format=%ct)}

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
mkdir -p "$travail/$nom/include" "$travail/$nom/exemples" "$travail/$nom/docs" "$destination"
for f in $construits; do cp "$construction/$f" "$travail/$nom/"; done
for f in $sources; do
    case $f in
    include/* | exemples/* | docs/*) cp "$racine/$f" "$travail/$nom/$f" ;;
    *) cp "$racine/$f" "$travail/$nom/" ;;
    esac
done
# The newest release dated by the day its files carry.
jour=$(date -u -d "@$secondes" +%Y-%m-%d)
sed "0,/^## $version\$/s//## $version ($jour)/" "$racine/CHANGELOG.md" >"$travail/$nom/CHANGELOG.md"
grep -qx "## $version ($jour)" "$travail/$nom/CHANGELOG.md" ||
    { echo "distribuer.sh: CHANGELOG.md has no heading '## $version' to date" >&2; exit 1; }
case $cible in
linux*) archive=$destination/$nom.tar.gz ;;
*) archive=$destination/$nom.zip ;;
esac
# Dated as the commit, so that a rebuild of the commit gives the same archive.
/usr/bin/python3 "$racine/tools/archiver.py" "$archive" "$travail/$nom" "$secondes"
echo "$archive"
if [ -n "${roue:-}" ]; then
    cp "$construction/$roue" "$destination/$roue.part"
    mv "$destination/$roue.part" "$destination/$roue"
    echo "$destination/$roue"
fi
