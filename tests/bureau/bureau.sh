#!/bin/sh
# A desktop for the tests: an X server and a wine prefix of their own.
#   bureau.sh demarrer DOSSIER [AFFICHAGE]  starts Xvfb (on AFFICHAGE, or on a
#                                          free display) and makes DOSSIER/wine
#   bureau.sh executer DOSSIER affichage|sans_affichage PROGRAMME...
#   bureau.sh arreter DOSSIER              stops the wine server and Xvfb
# -noreset keeps the server from resetting its keyboard whenever its last
# client leaves. A wine server whose desktop started without a display
# creates no windows, so a run without one gets a server of its own.
set -eu
action=$1
mkdir -p "$2"
dossier=$(cd "$2" && pwd)
export WINEPREFIX="$dossier/wine"
arreter_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w || true
}
case $action in
demarrer)
    [ -f "$dossier/xvfb.pid" ] && kill "$(cat "$dossier/xvfb.pid")" 2>/dev/null || true
    rm -f "$dossier/xvfb.pid" "$dossier/affichage"
    # Xvfb writes the display it took once it accepts clients.
    Xvfb ${3:+":$3"} -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        </dev/null >"$dossier/xvfb.log" 2>&1 3>"$dossier/affichage.ecrit" &
    echo $! >"$dossier/xvfb.pid"
    i=0
    while [ ! -s "$dossier/affichage.ecrit" ] && kill -0 "$(cat "$dossier/xvfb.pid")" 2>/dev/null && [ $i -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    [ -s "$dossier/affichage.ecrit" ] && mv "$dossier/affichage.ecrit" "$dossier/affichage"
    if [ ! -f "$dossier/affichage" ]; then
        echo "Xvfb did not start:" >&2
        cat "$dossier/xvfb.log" >&2
        exit 1
    fi
    echo "Xvfb on :$(cat "$dossier/affichage")"
    export DISPLAY=":$(cat "$dossier/affichage")"
    arreter_wine
    sh "$(dirname "$0")/../../tools/prefixe_wine.sh"
    ;;
executer)
    mode=$3
    shift 3
    if [ "$mode" = sans_affichage ]; then
        unset DISPLAY
        arreter_wine
    else
        export DISPLAY=":$(cat "$dossier/affichage")"
    fi
    statut=0
    "$@" || statut=$?
    [ "$mode" = sans_affichage ] && arreter_wine
    exit $statut
    ;;
arreter)
    arreter_wine
    if [ -f "$dossier/xvfb.pid" ]; then
        kill "$(cat "$dossier/xvfb.pid")" 2>/dev/null || true
        rm -f "$dossier/xvfb.pid" "$dossier/affichage"
    fi
    ;;
*)
    echo "usage: bureau.sh demarrer|executer|arreter DOSSIER ..." >&2
    exit 2
    ;;
esac
