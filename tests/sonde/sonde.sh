#!/bin/sh
# Runs sonde.exe under wine as a user does and checks what it prints, what it
# writes and what it refuses. Usage: sonde.sh GROUP SONDE_EXE SANS_ENTREES_DLL
# with GROUP one of info, entrees, familles, enregistrement, interruption,
# erreurs. systemepc.dll is the one beside sonde.exe. WINE names the loader
# of sonde.exe's size (the 64-bit one for a 64-bit sonde, so that a signal
# reaches sonde itself).
set -u
wine=${WINE:-wine}
groupe=$1
sonde=$2
sans_entrees=$3
# The PE machine field of sonde.exe: 0x8664 for x86-64, 0x14c for i386.
machine() { od -An -tx2 -j $(($(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ') + 4)) -N 2 "$1" | tr -d ' '; }
if [ "$(machine "$sonde")" = 8664 ]; then
    autre_taille=32-bit autre_machine='\114\001'
else
    autre_taille=64-bit autre_machine='\144\206'
fi
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echecs=0

echouer() {
    echo "FAIL: $*" >&2
    echecs=$((echecs + 1))
}

# Output in $dossier/sortie and $dossier/erreurs, exit status in $statut.
lancer() {
    "$wine" "$sonde" "$@" >"$dossier/sortie" 2>"$dossier/erreurs" </dev/null
    statut=$?
}

reussir() {
    lancer "$@"
    [ "$statut" -eq 0 ] || echouer "sonde $* exited $statut: $(cat "$dossier/erreurs")"
    [ -s "$dossier/erreurs" ] && echouer "sonde $* wrote to standard error: $(cat "$dossier/erreurs")"
}

contient() {  # FILE TEXT
    LC_ALL=C grep -qF -- "$2" "$1" || echouer "'$2' missing from $(basename "$1")"
}

utf8() { printf "$1"; }  # octal escapes to bytes

# Milliseconds since midnight of an ISO 8601 timestamp's time of day.
millisecondes() {
    echo "$1" | awk -F'[T:.]' '{ print (($2 * 60 + $3) * 60 + $4) * 1000 + $5 }'
}

cas_info() {
    reussir info
    s=$dossier/sortie
    contient "$s" "$(utf8 'Syst\303\250me PC')"
    contient "$s" "$(utf8 'DLL (32 bits) pour syst\303\250me PC, par Tobrevaz, le 21 avril 2010')"
    for nom in "secondes dans minute" "date" "secondes dans jour" "secondes du jour" "date.heure" \
        "sortie analogique fictive" "EB fictive 0" "EB fictive 1" "Verr. Majusc." "Verr. Num." \
        "$(utf8 'Arr\303\252t D\303\251fil')" "CD ouvert"; do
        contient "$s" "$nom"
    done
    # No Windows-1252 byte reaches the terminal.
    LC_ALL=C grep -q "$(printf '[\350\351\352]')" "$s" && echouer "info shows Windows-1252 bytes"
    # The real inputs: two named channels and channel 2, which has a value but no name.
    reelles=$(awk '/^Analog inputs, real/ { dans = 1; next } /^$/ { dans = 0 } dans' "$s")
    [ "$(echo "$reelles" | awk '{ print $1 }' | tr '\n' ' ')" = "0 1 2 " ] ||
        echouer "real inputs listed as: $reelles"
    echo "$reelles" | grep -Eq '^ +2  \(no name\) +[0-9.]+$' || echouer "ead channel 2 not shown unnamed: $reelles"
    [ "$(grep -c '^ *[0-9]  ' "$s")" -eq 14 ] || echouer "info lists $(grep -c '^ *[0-9]  ' "$s") channels, not 14"
    # Without a command sonde shows the same, from systemepc.dll beside it.
    reussir
    contient "$dossier/sortie" "$(utf8 'Syst\303\250me PC')"
    contient "$dossier/sortie" "$(utf8 'Arr\303\252t D\303\251fil')"
}

cas_entrees() {
    reussir entries
    [ "$(tail -n 1 "$dossier/sortie")" = "111 of 111 entries present" ] || echouer "entries: $(tail -n 1 "$dossier/sortie")"
    [ "$(grep -c '  present$' "$dossier/sortie")" -eq 111 ] || echouer "entries does not mark 111 present"
    grep -Eq '^ +96  titre +register +base +present$' "$dossier/sortie" || echouer "entries: titre line"
    grep -Eq '^ +91  pstdeas +std +pointer +present$' "$dossier/sortie" || echouer "entries: pstdeas line"
    reussir entries --dll "$sans_entrees"
    [ "$(tail -n 1 "$dossier/sortie")" = "1 of 111 entries present" ] || echouer "entries of the one-entry DLL"
    [ "$(grep -c ' MISSING$' "$dossier/sortie")" -eq 110 ] || echouer "entries does not mark 110 missing"
}

# Each line: the lines printed, joined by ';' | the steps of one run.
cas_familles() {
    arret=$(utf8 'Arr\303\252t D\303\251fil')
    while IFS='|' read -r attendu etapes; do
        [ -z "$etapes" ] && continue
        # shellcheck disable=SC2086
        reussir $etapes
        printf '%s\n' "$attendu" | tr ';' '\n' >"$dossier/attendu"
        cmp -s "$dossier/attendu" "$dossier/sortie" ||
            echouer "sonde $etapes printed '$(tr '\n' ';' <"$dossier/sortie")', not '$attendu'"
    done <<EOF
1234;1234;0|write sa 0 1234 then read rsa 0 then read rsad 0
4660;4660;777|write sa 0 4660 --family std then read rsa 0 --family c then read rsa 1 --family c
-777;0.1;0.1|write sad 1 0.1 --family c then write sad 0 0.1 --family c then read rsad 0 --family std
5;5;6;6;7;7|write sad 0 5 --family double then read rsad 0 --family double then write sad 0 6 --family double --convention std then read rsad 0 --family double --convention std then write sad 0 7 --family double --convention c then read rsad 0 --family double --convention c
0.1;0.1;0.10000000149011612;0.5;0.5|write sad 0 0.1 --family single then read rsad 0 --family single then read rsad 0 then write sad 0 0.5 --family single --convention c then read rsad 0 --family single --convention c
-777;2.5;2.5;-777|write sad 1 3 --family pointer then write sad 0 2.5 --family pointer then read rsad 0 then read ead 5 --family pointer
 2.50000000000000E+0000;2.5;EB fictive 1;$arret;| write sad 0 2.5 --family text then read rsad 0 --family double then read neb 1 --family text then read nsb 2 --family text --convention c then read nead 2 --family text
777;1;777;1;777;1; 7.77000000000000E+0002;1|write sb 5 1 then read rsb 5 then write sb 6 1 --family std then read rsb 6 --family c then write sb 7 1 --family double then read rsb 7 --family double then write sb 4 1 --family text then read rsb 4
0;1;777;777;-777;1; 0.00000000000000E+0000|read eb 0 then read eb 1 --family std then read eb 2 --family c then read ea 3 then read ead 3 --family double then read eb 1.4 --family double then read eb 0.5 --family text
$(utf8 'Syst\303\250me PC');$(utf8 'Syst\303\250me PC');$(utf8 'DLL (32 bits) pour syst\303\250me PC, par Tobrevaz, le 21 avril 2010')|read titre then read titre --family c then read detail --family double
EOF
}

cas_enregistrement() {
    f=$dossier/mesures.csv
    echo ancien >"$f"
    reussir record ead:0,ead:1,ea:2,eb:1,ead:2 --period 200 --duration 1.4 --out "$f"
    [ -s "$dossier/sortie" ] && echouer "record --out wrote to standard output"
    [ "$(head -n 1 "$f")" = "time,secondes du jour,date.heure,secondes dans jour,EB fictive 1,ead:2" ] ||
        echouer "record header: $(head -n 1 "$f")"
    [ "$(wc -l <"$f")" -eq 8 ] || echouer "record wrote $(($(wc -l <"$f") - 1)) rows, not 7"
    tail -n +2 "$f" | grep -Evq '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3},[0-9.]+,[0-9.]+,[0-9]+,1,[0-9.]+$' &&
        echouer "record rows malformed: $(tail -n +2 "$f")"
    # On the period from the first sample: each within a period of its schedule (a lost or
    # doubled sample, or a drift of a period, shows), lenient on a loaded machine.
    premier=""
    k=0
    for t in $(tail -n +2 "$f" | cut -d, -f1); do
        ms=$(millisecondes "$t")
        [ -z "$premier" ] && premier=$ms
        ecart=$(((ms - premier + 86400000) % 86400000 - k * 200))
        [ "$ecart" -gt -200 ] && [ "$ecart" -lt 200 ] || echouer "sample $k taken ${ecart} ms off its schedule"
        k=$((k + 1))
    done
    ls "$dossier" | grep -Ev '^(mesures.csv|sortie|erreurs)$' | grep -q . && echouer "record left files: $(ls "$dossier")"
    # To standard output, which is not a terminal: rows only, no progress bar.
    reussir record eb:0 --period 50 --duration 0.2
    printf 'time,EB fictive 0\n' >"$dossier/attendu"
    [ "$(head -n 1 "$dossier/sortie")" = "time,EB fictive 0" ] || echouer "record header on standard output"
    [ "$(grep -c ',0$' "$dossier/sortie")" -eq 4 ] || echouer "record wrote $(grep -c ',0$' "$dossier/sortie") rows, not 4"
}

cas_interruption() {
    f=$dossier/long.csv
    "$wine" "$sonde" record ead:0,eb:1 --period 50 --duration 600 --out "$f" >/dev/null 2>"$dossier/erreurs" </dev/null &
    pid=$!
    # Until a few rows are in the file being written beside the target.
    n=0
    while [ "$n" -lt 300 ]; do
        provisoire=$(ls "$dossier" | grep -v '^erreurs$' | head -n 1)
        [ -n "$provisoire" ] && [ "$(wc -l <"$dossier/$provisoire")" -ge 4 ] && break
        sleep 0.1
        n=$((n + 1))
    done
    [ -e "$f" ] && echouer "the target exists before the recording ends"
    kill -INT "$pid"
    wait "$pid"
    statut=$?
    [ "$statut" -eq 0 ] || echouer "record stopped by Ctrl-C exited $statut"
    [ "$(tail -c 1 "$f" | od -An -c | tr -d ' ')" = '\n' ] || echouer "the interrupted file ends within a row"
    lignes=$(wc -l <"$f")
    [ "$lignes" -ge 4 ] || echouer "the interrupted file has $lignes lines"
    awk -F, 'NR > 1 && (NF != 3 || $3 != 1) { exit 1 }' "$f" || echouer "the interrupted file holds a partial row"
    grep -q "after $((lignes - 1)) of 12000 samples" "$dossier/erreurs" || echouer "Ctrl-C report: $(cat "$dossier/erreurs")"
    [ "$(ls "$dossier" | grep -vc '^erreurs$')" -eq 1 ] || echouer "files left: $(ls "$dossier")"
}

cas_erreurs() {
    echo "not a DLL" >"$dossier/texte.dll"
    # A copy of systemepc.dll marked as built for the other size.
    cp "$(dirname "$sonde")/systemepc.dll" "$dossier/autre.dll"
    pe=$(od -An -tu4 -j 60 -N 4 "$dossier/autre.dll" | tr -d ' ')
    printf "$autre_machine" | dd of="$dossier/autre.dll" bs=1 seek=$((pe + 4)) conv=notrunc 2>/dev/null
    f=$dossier/sortie.csv
    enregistrer="record ead:0 --period 100 --duration 1 --out $f"
    while IFS='|' read -r message commande; do
        [ -z "$commande" ] && continue
        # shellcheck disable=SC2086
        lancer $commande
        [ "$statut" -ne 0 ] || echouer "sonde $commande succeeded"
        [ "$(wc -l <"$dossier/erreurs")" -eq 1 ] || echouer "sonde $commande: not one line on stderr: $(cat "$dossier/erreurs")"
        grep -q "^sonde: .*$message" "$dossier/erreurs" || echouer "sonde $commande said: $(cat "$dossier/erreurs")"
        [ -s "$dossier/sortie" ] && echouer "sonde $commande printed: $(cat "$dossier/sortie")"
        [ -e "$f" ] && echouer "sonde $commande left $f" && rm -f "$f"
        ls "$dossier" | grep -q '\.tmp$' && echouer "sonde $commande left $(ls "$dossier")"
    done <<EOF
no such file|info --dll $dossier/absent.dll
not a DLL|info --dll $dossier/texte.dll
a program, not a DLL|entries --dll $sonde
$autre_taille|read ea 0 --dll $dossier/autre.dll
no entry detail|info --dll $sans_entrees
no entry ea|read ea 0 --dll $sans_entrees
unknown operation 'ead2'|read ead2 0
unknown family 'quad'|read ead 0 --family quad
std family has no entry for rsa|read rsa 0 --family std
text family has no entry for rsad|read rsad 0 --family text
not an integer from 0 to 65535|read ea x
not an integer from 0 to 65535|read ea 70000
not an integer from 0 to 65535|read ead 1.5
value 'abc' is not a number|write sad 0 abc --family double
not an integer|write sb 1 -1
needs a channel|read ead
writes: use sonde write|read sad 0
unknown command|lire ea 0
unknown option --famille|read ea 0 --famille std
no such file|$enregistrer --dll $dossier/absent.dll
$autre_taille|$enregistrer --dll $dossier/autre.dll
no entry ead|$enregistrer --dll $sans_entrees
'ea:x' is not KIND:N|record ea:x --period 100 --duration 1 --out $f
'ead:3' has neither a name nor a value|record ead:0,ead:3 --period 100 --duration 1 --out $f
'sb:0' is not KIND:N|record sb:0 --period 100 --duration 1 --out $f
--period '0' is not a positive number|record ead:0 --period 0 --duration 1 --out $f
--duration is needed|record ead:0 --period 100 --out $f
EOF
    # A failed recording leaves an existing target as it was.
    echo ancien >"$f"
    lancer record ead:9 --period 100 --duration 1 --out "$f"
    [ "$statut" -ne 0 ] && [ "$(cat "$f")" = ancien ] || echouer "a failed record changed the existing target"
}

cas_aide() {
    for commande in "" info entries read write record; do
        # shellcheck disable=SC2086
        reussir $commande --help
        grep -q "^Usage: sonde" "$dossier/sortie" || echouer "sonde $commande --help: $(head -n 1 "$dossier/sortie")"
    done
}

case $groupe in
info) cas_info; cas_aide ;;
entrees) cas_entrees ;;
familles) cas_familles ;;
enregistrement) cas_enregistrement ;;
interruption) cas_interruption ;;
erreurs) cas_erreurs ;;
*) echo "unknown group $groupe" >&2; exit 2 ;;
esac
[ "$echecs" -eq 0 ] || { echo "$echecs failure(s) in $groupe" >&2; exit 1; }
echo "$groupe: all checks passed"
