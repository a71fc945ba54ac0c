#!/bin/sh
# Runs a command against an X server of its own, Xvfb on a free display
# number (or on :$AFFICHAGE_X when set), and stops the server afterwards
# whatever the outcome. The command sees DISPLAY and SERVEUR_X (the server's
# process id); the exit status is the command's.
set -u
dossier=$(mktemp -d)
serveur=
fin() {
    [ -n "$serveur" ] && kill "$serveur" 2>/dev/null && wait "$serveur" 2>/dev/null
    rm -rf "$dossier"
}
trap fin EXIT
trap 'exit 130' INT TERM
mkfifo "$dossier/numero"
# With -displayfd the server takes the first free number itself (other servers
# run on this machine) and writes it once it accepts clients.
Xvfb ${AFFICHAGE_X:+:$AFFICHAGE_X} -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dossier/numero" 2>"$dossier/journal" &
serveur=$!
if ! read -r numero <"$dossier/numero"; then
    echo "Xvfb did not start:" >&2
    cat "$dossier/journal" >&2
    exit 1
fi
DISPLAY=:$numero SERVEUR_X=$serveur "$@"
