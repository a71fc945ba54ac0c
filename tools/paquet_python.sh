#!/bin/sh
# Builds the Python package's wheel, offline with Debian's python3, from a
# copy of bindings/python with the shared object put inside the package,
# tagged for the shared object's platform (linux_x86_64 unless PLATFORM is
# given, e.g. linux_aarch64): DESTINATION/systemepc-VERSION-py3-none-PLATFORM.whl. Its files bear the
# time of the last commit (SOURCE_DATE_EPOCH, unless it is set), so that the
# same sources and library give the same wheel, byte for byte.
#   paquet_python.sh LIBSYSTEMEPC.SO DESTINATION [PLATFORM]
set -eu
bibliotheque=$(realpath "$1")
destination=$(realpath -m "$2")
racine=$(realpath "$(dirname "$0")/..")
plateforme=${3:-linux_x86_64}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$racine" log -1 --format=%ct 2>/dev/null) ||
        SOURCE_DATE_EPOCH=$(stat -c %Y "$racine/VERSION")
fi
export SOURCE_DATE_EPOCH

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
mkdir "$travail/source" "$travail/source/systemepc" "$travail/roue"
sed "s/^plat-name = .*/plat-name = \"$plateforme\"/" "$racine/bindings/python/pyproject.toml" >"$travail/source/pyproject.toml"
cp "$racine"/bindings/python/systemepc/*.py "$racine/bindings/python/systemepc/py.typed" "$travail/source/systemepc/"
cp "$bibliotheque" "$travail/source/systemepc/libsystemepc.so"
# The modes the wheel records, whatever the umask (the build writes files too).
umask 022
chmod 644 "$travail"/source/pyproject.toml "$travail"/source/systemepc/*
chmod 755 "$travail/source/systemepc/libsystemepc.so"
if ! PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -m build --no-isolation --wheel --outdir "$travail/roue" \
    "$travail/source" >"$travail/journal" 2>&1; then
    cat "$travail/journal" >&2
    exit 1
fi
set -- "$travail"/roue/*.whl
[ $# -eq 1 ] || { echo "paquet_python.sh: the build made $# wheels" >&2; exit 1; }
/usr/bin/python3 -c 'import sys, zipfile; sys.exit("systemepc/libsystemepc.so" not in zipfile.ZipFile(sys.argv[1]).namelist())' "$1" ||
    { echo "paquet_python.sh: $(basename "$1") lacks systemepc/libsystemepc.so" >&2; exit 1; }
mkdir -p "$destination"
mv "$1" "$destination/"
echo "$destination/$(basename "$1")"
