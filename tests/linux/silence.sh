#!/bin/sh
# Where the lights cannot be reached (no DISPLAY, a display without a server,
# libxcb that cannot be loaded or lacks what is needed, a server that died,
# before a call or during calls), every call still returns its result,
# quickly, nothing is printed and the host goes on.
# Usage: silence.sh HOTE_MUET CC (a C compiler, to make a libxcb without its
# functions); the cases with a server run again under sous_xvfb.sh with
# "serveur" first. EMULATEUR, when set, runs the host (qemu-user for ARM).
set -u
ici=$(dirname "$0")
serveur=
if [ "$1" = serveur ] || [ "$1" = meurt ]; then
    serveur=$1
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
    "$@" ${EMULATEUR:-} "$hote" >"$dossier/sortie" 2>&1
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

# A server killed with -9 leaves its lock and socket behind. An X server that
# finds a stale lock removes it, and two servers starting at once can then
# both take that number, the second one's socket replacing the first's, so
# that clients of one reach the other. The servers this test kills therefore
# run on a number far above those other servers take, and what they leave is
# removed once they are dead.
numero_prive=$((1000 + $$ % 20000))
enterrer() {
    while kill -0 "$SERVEUR_X" 2>/dev/null; do sleep 0.05; done
    rm -f "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"
}

if [ "$serveur" = meurt ]; then
    # The lights switched without a pause while the server is killed, most
    # likely in the middle of a call.
    ${EMULATEUR:-} "$hote" boucle 1500 >"$dossier/sortie" 2>&1 &
    boucle=$!
    sleep 0.$((3 + $$ % 5))
    kill -9 "$SERVEUR_X"
    wait "$boucle"
    statut=$?
    enterrer
    if [ "$statut" -ne 0 ] || [ -s "$dossier/sortie" ]; then
        echo "FAIL: server killed during calls: status $statut, output:" >&2
        cat "$dossier/sortie" >&2
        exit 1
    fi
    exit 0
fi

if [ -z "$serveur" ]; then
    cas "no DISPLAY" env -u DISPLAY
    cas "DISPLAY empty" env DISPLAY=
    cas "display without a server" env DISPLAY=:9999
    cas "malformed display name" env DISPLAY=nulle.part:x.y
    AFFICHAGE_X=$numero_prive sh "$ici/sous_xvfb.sh" sh "$0" serveur "$hote" "$cc" || echecs=$((echecs + 1))
    for essai in 1 2 3 4 5; do
        AFFICHAGE_X=$numero_prive sh "$ici/sous_xvfb.sh" sh "$0" meurt "$hote" "$cc" || echecs=$((echecs + 1))
    done
    echo "server killed during calls: 5 times"
    [ "$echecs" -eq 0 ]
    exit
fi

mkdir "$dossier/illisible" "$dossier/incomplete"
echo "not a shared object" >"$dossier/illisible/libxcb.so.1"
cp "$dossier/illisible/libxcb.so.1" "$dossier/illisible/libX11.so.6"
echo 'int xcb_connect;' | "$cc" -shared -fPIC -x c - -o "$dossier/incomplete/libxcb.so.1" || exit 1
cas "libxcb and libX11 unloadable" env LD_LIBRARY_PATH="$dossier/illisible"
cas "libxcb without its functions" env LD_LIBRARY_PATH="$dossier/incomplete"
masque=$(leds)
[ "$masque" = 00000000 ] || { echo "FAIL: lights switched without libxcb: LED mask $masque" >&2; echecs=$((echecs + 1)); }
cas "server running" env
masque=$(leds)
[ "$masque" = 00000007 ] || { echo "FAIL: LED mask $masque after the host, not every light on" >&2; echecs=$((echecs + 1)); }
kill -9 "$SERVEUR_X"
enterrer
cas "server killed" env
[ "$echecs" -eq 0 ]
exit
