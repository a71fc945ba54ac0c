#!/bin/sh
# The wheel as a user of another architecture gets it, run by that
# architecture's own python3 under qemu-user: pip installs it with no index
# into a fresh venv of that python3, and the package, imported from a folder
# whose libsystemepc.so is no library, reads the instrument's title through
# the library it carries. Foreign programs cannot start one another here, so
# the venv is made without pip and Debian's pip runs from its wheel.
# Usage: roue_emulee.sh WHEEL FOLDER ROOT PYTHON... (PYTHON: the emulator, its
# options and the python3 of ROOT)
set -eu
roue=$1
dossier=$2
racine=$3
shift 3
rm -rf "$dossier"
mkdir -p "$dossier/ailleurs"
echo "not a library" >"$dossier/ailleurs/libsystemepc.so"
"$@" -m venv --without-pip "$dossier/venv"
emulateur=
while [ $# -gt 1 ]; do
    emulateur="$emulateur $1"
    shift
done
pip=$(ls "$racine"/usr/share/python-wheels/pip-*.whl)
env -u PYTHONPATH -u SYSTEMEPC_LIBRARY PIP_CONFIG_FILE=/dev/null \
    $emulateur "$dossier/venv/bin/python" "$pip/pip" install --no-index --disable-pip-version-check -q "$roue"
cd "$dossier/ailleurs"
titre=$(env -u PYTHONPATH -u SYSTEMEPC_LIBRARY PYTHONIOENCODING=utf-8 $emulateur "$dossier/venv/bin/python" -c \
    'import systemepc; pc = systemepc.Instrument(); print(pc.title()); print(pc.library)')
echo "$titre"
premiere=$(printf '%s\n' "$titre" | head -n 1)
chemin=$(printf '%s\n' "$titre" | sed -n 2p)
[ "$premiere" = "Système PC" ] || { echo "FAIL: title '$premiere'" >&2; exit 1; }
case $chemin in
    "$dossier"/venv/lib/python3*/site-packages/systemepc/libsystemepc.so) ;;
    *) echo "FAIL: library $chemin, not the venv's" >&2; exit 1 ;;
esac
echo "wheel under $emulateur: installed and read"
