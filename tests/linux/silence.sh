#!/bin/sh
# Where the lights cannot be reached (no DISPLAY, a display without a server,
# libX11 that cannot be loaded or lacks what is needed, a server that died),
# every call still returns its result, quickly, and nothing is printed.
# Usage: silence.sh HOTE_MUET CC (a C compiler, to make a libX11 without its
# functions); the cases with a server run again under sous_xvfb.sh with
# "serveur" first.
set -u
ici=$(dirname "$0")
serveur=
if [ "$1" = serveur ]; then
    serveur=1
    shift
fi
hote=$1
cc=$2
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echecs=0

# CASE COMMAND...: the host run in the environment the command sets up.
cas() {
    nom=$1
    shift
    debut=$(date +%s%N)
    "$@" "$hote" >"$dossier/sortie" 2>&1
    statut=$?
    fin=$(date +%s%N)
    echo "$nom: status $statut, $(((fin - debut) / 1000000)) ms"
    if [ "$statut" -ne 0 ] || [ -s "$dossier/sortie" ]; then
        echo "FAIL: $nom: status $statut, output:" >&2
        cat "$dossier/sortie" >&2
        echecs=$((echecs + 1))
    fi
}

leds() { xset q | sed -n 's/.*LED mask: *\([0-9a-fA-F]*\).*/\1/p'; }

if [ -z "$serveur" ]; then
    cas "no DISPLAY" env -u DISPLAY
    cas "DISPLAY empty" env DISPLAY=
    cas "display without a server" env DISPLAY=:9999
    cas "malformed display name" env DISPLAY=nulle.part:x.y
    sh "$ici/sous_xvfb.sh" sh "$0" serveur "$hote" "$cc" || echecs=$((echecs + 1))
    [ "$echecs" -eq 0 ]
    exit
fi

mkdir "$dossier/illisible" "$dossier/incomplete"
echo "not a shared object" >"$dossier/illisible/libX11.so.6"
echo 'int XOpenDisplay;' | "$cc" -shared -fPIC -x c - -o "$dossier/incomplete/libX11.so.6" || exit 1
cas "libX11 unloadable" env LD_LIBRARY_PATH="$dossier/illisible"
cas "libX11 without its functions" env LD_LIBRARY_PATH="$dossier/incomplete"
masque=$(leds)
[ "$masque" = 00000000 ] || { echo "FAIL: lights switched without libX11: LED mask $masque" >&2; echecs=$((echecs + 1)); }
cas "server running" env
masque=$(leds)
[ "$masque" = 00000007 ] || { echo "FAIL: LED mask $masque after the host, not every light on" >&2; echecs=$((echecs + 1)); }
kill -9 "$SERVEUR_X"
while kill -0 "$SERVEUR_X" 2>/dev/null; do sleep 0.05; done
cas "server killed" env
[ "$echecs" -eq 0 ]
