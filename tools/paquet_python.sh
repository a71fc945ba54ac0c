#!/bin/sh
# Builds the Python package's wheel, offline with Debian's python3, from a
# copy of bindings/python with the shared object put inside the package and
# the licence beside it: DESTINATION/systemepc-VERSION-py3-none-TAG.whl, TAG
# the platform tag of the glibc policy (tools/politique_glibc.py) for the
# shared object's architecture, which the wheel's name and WHEEL file state
# and the policy's check reads back. Its files bear the
# time of the last commit (SOURCE_DATE_EPOCH, unless it is set), so that the
# same sources and library give the same wheel, byte for byte.
#   paquet_python.sh LIBSYSTEMEPC.SO DESTINATION
set -eu
bibliotheque=$(realpath "$1")
destination=$(realpath -m "$2")
racine=$(realpath "$(dirname "$0")/..")
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$racine" log -1 --format=%ct 2>/dev/null) ||
        SOURCE_DATE_EPOCH=$(stat -c %Y "$racine/VERSION")
fi
export SOURCE_DATE_EPOCH

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
mkdir "$travail/source" "$travail/source/systemepc" "$travail/roue"
cp "$racine/bindings/python/pyproject.toml" "$racine/bindings/python/setup.py" "$racine/bindings/python/README.md" \
    "$racine/LICENSE" "$travail/source/"
cp "$racine"/bindings/python/systemepc/*.py "$racine/bindings/python/systemepc/py.typed" "$travail/source/systemepc/"
cp "$bibliotheque" "$travail/source/systemepc/libsystemepc.so"
# The modes the wheel records, whatever the umask (the build writes files too).
umask 022
chmod 644 "$travail"/source/*.* "$travail"/source/LICENSE "$travail"/source/systemepc/*
chmod 755 "$travail/source/systemepc/libsystemepc.so"
architecture=$(/usr/bin/python3 "$racine/tools/politique_glibc.py" architecture "$bibliotheque")
SYSTEMEPC_ETIQUETTE=$(/usr/bin/python3 "$racine/tools/politique_glibc.py" etiquette "$architecture")
export SYSTEMEPC_ETIQUETTE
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
