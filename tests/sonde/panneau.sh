#!/bin/sh
# sonde watch in a real terminal: a tmux pane of 80 x 24 runs it under wine,
# keys are sent to it and its screen is read back. Usage: panneau.sh SONDE_EXE
# with WINE the loader of sonde.exe's size.
set -u
wine=${WINE:-wine}
sonde=$1
dossier=$(mktemp -d)
socket=sonde-panneau-$$
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$dossier"' EXIT
echecs=0

echouer() {
    echo "FAIL: $*" >&2
    echecs=$((echecs + 1))
}

ecran() { tm capture-pane -p -t "$session" >"$dossier/ecran"; }

# Until the screen has a line matching the extended expression, or sonde has
# ended without it (the pane then shows its status). How long wine takes to
# start a program on a loaded machine has no bound of its own: the test's
# time limit is the one.
attendre() {
    while :; do
        ecran
        grep -Eq -- "$1" "$dossier/ecran" && return 0
        grep -q '^exit status ' "$dossier/ecran" && break
        sleep 0.1
    done
    echouer "sonde ended before the screen showed '$1'; it shows:"
    cat "$dossier/ecran" >&2
    return 1
}

# A session SESSION running sonde watch; its status is printed in the pane
# when it ends, and the pane stays. tmux's server sometimes fails to start at
# the first attempt.
ouvrir() {  # SESSION [COLUMNS ROWS]
    session=$1
    for essai in 1 2 3; do
        tm new-session -d -s "$session" -x "${2:-80}" -y "${3:-24}" \
            "$wine '$sonde' watch --period 100; echo \"exit status \$?\"; sleep 600" 2>"$dossier/tmux" && return 0
        sleep 1
    done
    echo "FAIL: tmux cannot start: $(cat "$dossier/tmux")" >&2
    exit 1
}

utf8() { printf "$1"; }

ouvrir panneau
attendre '^Keys: 0-3 switch a binary output' || exit 1
[ "$(head -n 1 "$dossier/ecran")" = "$(utf8 'Syst\303\250me PC  (sonde watch, every 100 ms)')" ] ||
    echouer "first line: $(head -n 1 "$dossier/ecran")"
for ligne in '^Inputs +the last minute$' '^  ead:2   \(no name\) +[0-9.]+ ' '^  eb:1    EB fictive 1 +1$' \
    '^Outputs, as the DLL remembers them +the system sees +key$' \
    '^  rsad:0  sortie analogique fictive  0 +a$' '^  rsb:0   Verr. Majusc. +0 +Caps Lock off +0$' \
    "^  rsb:2   $(utf8 'Arr\303\252t D\303\251fil') +0 +Scroll Lock off +2$" '^  rsb:3   CD ouvert +0 +3$' \
    '^Last: nothing written yet$'; do
    grep -Eq -- "$ligne" "$dossier/ecran" || echouer "no line '$ligne' on the screen"
done
# Redrawn in place: the seconds of the day move, the panel stays where it is.
avant=$(grep '^  ead:0' "$dossier/ecran")
sleep 1
ecran
[ "$(grep '^  ead:0' "$dossier/ecran")" != "$avant" ] || echouer "ead:0 did not change in a second: $avant"
[ "$(grep -c '^Inputs ' "$dossier/ecran")" -eq 1 ] || echouer "the panel is not redrawn in place"
head -n 1 "$dossier/ecran" | grep -q '^Syst' || echouer "the panel moved: $(head -n 1 "$dossier/ecran")"

# Each analog input's last minute beside its value, one block character
# (U+2581 to U+2588, each led by the byte 0342) per three seconds: it grows.
blocs() { grep "^  $1 " "$dossier/ecran" | LC_ALL=C tr -dc '\342' | wc -c; }
# Until the history of the channel holds N blocks, 30 s at most.
attendre_blocs() {  # CHANNEL N
    n=0
    while [ "$n" -lt 300 ]; do
        ecran
        [ "$(blocs "$1")" -ge "$2" ] && return 0
        sleep 0.1
        n=$((n + 1))
    done
    echouer "the history of $1 never reached $2 blocks: $(grep "^  $1 " "$dossier/ecran")"
}
attendre_blocs ead:0 1
debut_histoire=$(blocs ead:0)
attendre_blocs ead:0 $((debut_histoire + 2))
for canal in ea:0 ea:1 ea:2 ead:1 ead:2; do
    [ "$(blocs "$canal")" -ge 2 ] || echouer "no history beside $canal: $(grep "^  $canal " "$dossier/ecran")"
done
LC_ALL=C grep '^  eb' "$dossier/ecran" | LC_ALL=C grep -q "$(printf '\342')" &&
    echouer "a binary input has a history: $(grep '^  eb' "$dossier/ecran")"

# Each line: the keys sent (tmux names) | lines the screen then shows, joined by ';'.
# This new process may believe off a light that the desktop has on, so the
# first switch of Num Lock may turn it off; the third leaves it on either way.
while IFS='|' read -r touches attendus; do
    [ -z "$touches" ] && continue
    # shellcheck disable=SC2086
    tm send-keys -t "$session" $touches
    printf '%s\n' "$attendus" | tr ';' '\n' >"$dossier/attendus"
    while read -r attendu; do attendre "$attendu"; done <"$dossier/attendus"
done <<'EOF'
1|^Last: sb\(1, 1\) = 1$;^  rsb:1   Verr. Num. +1 +Num Lock (on|off) +1$
1|^Last: sb\(1, 0\) = 0$;^  rsb:1   Verr. Num. +0 +Num Lock (on|off) +1$
1|^Last: sb\(1, 1\) = 1$;^  rsb:1   Verr. Num. +1 +Num Lock on +1$
0|^Last: sb\(0, 1\) = 1$;^  rsb:0   Verr. Majusc. +1 +Caps Lock (on|off) +0$
a 2 . 5|^sad\(0, \.\.\.\): 2\.5_   Enter writes, Esc cancels$
BSpace 7 5 Enter|^Last: sad\(0, 2\.75\) = 2\.75$;^  rsad:0  sortie analogique fictive  2\.75 +a$
a|^sad\(0, \.\.\.\): _ 
9 Escape|^Last: sad\(0, 2\.75\) = 2\.75$
i 7 0 0 0 0 Enter|^Last: value '70000' is not an integer from 0 to 65535$
i 1 2 Enter|^Last: sa\(0, 12\) = 12$;^  rsa:0   sortie analogique fictive  12 +i$
3|^  rsb:3   CD ouvert +1 +3$
EOF
ecran
for ligne in '^  rsad:0  sortie analogique fictive  2\.75 +a$' '^  rsb:1   Verr. Num. +1 +Num Lock on +1$'; do
    grep -Eq -- "$ligne" "$dossier/ecran" || echouer "no line '$ligne' after the writes"
done
cp "$dossier/ecran" "$dossier/panneau"
# Esc and q typed at once, which the console receives as Alt+q: the value
# typed is dropped and q quits.
tm send-keys -t "$session" a 5 Escape q
attendre '^exit status 0$'
# q leaves the last panel on the screen.
grep -q '^Inputs ' "$dossier/ecran" || echouer "q cleared the panel"
grep -Eq '^  rsad:0  sortie analogique fictive  2\.75 +a$' "$dossier/ecran" || echouer "Esc did not drop the value"

# Ctrl-C, given as a key in the terminal, ends it with status 130.
ouvrir arret
attendre '^Keys: ' || exit 1
tm send-keys -t "$session" C-c
attendre '^exit status 130$'

# A terminal smaller than the panel: cut to fit, drawn in place, the keys kept.
ouvrir etroit 50 14
attendre '^Keys: 0-3 switch a binary output, a/i wr' || exit 1
sleep 1
ecran
[ "$(head -n 1 "$dossier/ecran")" = "$(utf8 'Syst\303\250me PC  (sonde watch, every 100 ms)')" ] ||
    echouer "in 50 x 14 the first line is: $(head -n 1 "$dossier/ecran")"
# Characters counted without UTF-8's continuation bytes.
LC_ALL=C tr -d '\200-\277' <"$dossier/ecran" | awk 'length($0) > 47 { exit 1 }' ||
    echouer "in 50 x 14 a line comes within two columns of the edge"
[ "$(grep -c '^Last: nothing written yet$' "$dossier/ecran")" -eq 1 ] || echouer "in 50 x 14 the last lines are lost"
tm send-keys -t "$session" q
attendre '^exit status 0$'

[ "$echecs" -eq 0 ] || { echo "$echecs failure(s) in the panel" >&2; exit 1; }
cat "$dossier/panneau"
echo "panel: all checks passed"
