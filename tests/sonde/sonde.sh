#!/bin/sh
# Runs sonde.exe under wine as a user does and checks what it prints, what it
# writes and what it refuses. Usage: sonde.sh GROUP SONDE_EXE SANS_ENTREES_DLL
# with GROUP one of info, entrees, familles, appels, enregistrement,
# interruption, erreurs, voyants, veille. systemepc.dll is the one beside
# sonde.exe. WINE names the loader of sonde.exe's size (the 64-bit one for a
# 64-bit sonde, so that a signal reaches sonde itself).
set -u
wine=${WINE:-wine}
groupe=$1
sonde=$2
sans_entrees=$3
# The PE machine field of sonde.exe: 0x8664 for x86-64, 0x14c for i386;
# nothing for the native sonde, which is no PE file.
machine() { [ "$(head -c 2 "$1")" = MZ ] || return 0; od -An -tx2 -j $(($(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ') + 4)) -N 2 "$1" | tr -d ' '; }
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
    $wine "$sonde" "$@" >"$dossier/sortie" 2>"$dossier/erreurs" </dev/null
    statut=$?
}

# Runs sonde and expects the exit status STATUS and nothing on standard error.
finir() {  # STATUS ARGUMENT...
    statut_attendu=$1
    shift
    lancer "$@"
    [ "$statut" -eq "$statut_attendu" ] ||
        echouer "sonde $* exited $statut, not $statut_attendu: $(cat "$dossier/erreurs")"
    [ -s "$dossier/erreurs" ] && echouer "sonde $* wrote to standard error: $(cat "$dossier/erreurs")"
}

reussir() { finir 0 "$@"; }

# A recording that succeeds: nothing on standard error but its summary line.
enregistrer() {
    lancer "$@"
    [ "$statut" -eq 0 ] || echouer "sonde $* exited $statut: $(cat "$dossier/erreurs")"
    [ "$(grep -vc '^sonde: [0-9]* samples\{0,1\} taken, [0-9]* missed, every ' "$dossier/erreurs")" -eq 0 ] &&
        [ "$(wc -l <"$dossier/erreurs")" -eq 1 ] || echouer "sonde $* said: $(cat "$dossier/erreurs")"
}

contient() {  # FILE TEXT
    LC_ALL=C grep -qF -- "$2" "$1" || echouer "'$2' missing from $(basename "$1")"
}

utf8() { printf "$1"; }  # octal escapes to bytes

# Milliseconds since midnight of an ISO 8601 timestamp's time of day (the offset after it left out).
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
    finir 1 entries --dll "$sans_entrees"
    [ "$(tail -n 1 "$dossier/sortie")" = "1 of 111 entries present" ] || echouer "entries of the one-entry DLL"
    [ "$(grep -c ' MISSING$' "$dossier/sortie")" -eq 110 ] || echouer "entries does not mark 110 missing"
}

# Each line of standard input: the exit status | the lines printed, joined by
# ';' | the steps of one run.
verifier_appels() {
    while IFS='|' read -r code attendu etapes; do
        [ -z "$etapes" ] && continue
        # shellcheck disable=SC2086
        finir "$code" $etapes
        printf '%s\n' "$attendu" | tr ';' '\n' >"$dossier/attendu"
        cmp -s "$dossier/attendu" "$dossier/sortie" ||
            echouer "sonde $etapes printed '$(tr '\n' ';' <"$dossier/sortie")', not '$attendu'"
    done
}

# Every call is printed with the entry it called; a result equal to the
# operation's error value is marked, in the entry's representation, and
# makes the status 3; a value written that equals it is marked too. A
# family's older names choose as before (std_c: std, else c).
cas_familles() {
    arret=$(utf8 'Arr\303\252t D\303\251fil')
    systeme=$(utf8 'Syst\303\250me PC')
    verifier_appels <<EOF
0|sa(0, 1234) = 1234;rsa(0) = 1234;rsad(0) = 0|write sa 0 1234 then read rsa 0 then read rsad 0
3|stdsa(0, 4660) = 4660;crsa(0) = 4660;crsa(1) = 777  (error value)|write sa 0 4660 --family std then read rsa 0 --family c then read rsa 1 --family c
3|csad(1, 0.1) = -777  (error value);csad(0, 0.1) = 0.1;stdrsad(0) = 0.1|write sad 1 0.1 --family c then write sad 0 0.1 --family c then read rsad 0 --family std
0|sadouble(0, 5) = 5;rsadouble(0) = 5;stdsadouble(0, 6) = 6;stdrsadouble(0) = 6;csadouble(0, 7) = 7;crsadouble(0) = 7|write sad 0 5 --family double then read rsad 0 --family double then write sad 0 6 --family double --convention std then read rsad 0 --family double --convention std then write sad 0 7 --family double --convention c then read rsad 0 --family double --convention c
0|stdsas(0, 0.1) = 0.1;stdrsas(0) = 0.1;rsad(0) = 0.10000000149011612;csas(0, 0.5) = 0.5;crsas(0) = 0.5|write sad 0 0.1 --family single then read rsad 0 --family single then read rsad 0 then write sad 0 0.5 --family single --convention c then read rsad 0 --family single --convention c
3|psad(1, &3) = -777  (error value);psad(0, &2.5) = 2.5;rsad(0) = 2.5;pead(5) = -777  (error value)|write sad 1 3 --family pointer then write sad 0 2.5 --family pointer then read rsad 0 then read ead 5 --family pointer
3|stdsadstr("0", "2.5") = " 2.50000000000000E+0000";rsadouble(0) = 2.5;stdnebstr("1") = "EB fictive 1";cnsbstr("2") = "$arret";stdneadstr("2") = ""  (error value)|write sad 0 2.5 --family text then read rsad 0 --family double then read neb 1 --family text then read nsb 2 --family text --convention c then read nead 2 --family text
3|sb(5, 1) = 777  (error value);rsb(5) = 1;stdsb(6, 1) = 777  (error value);crsb(6) = 1;sbdouble(7, 1) = 777  (error value);rsbdouble(7) = 1;stdsbstr("4", "1") = " 7.77000000000000E+0002"  (error value);rsb(4) = 1|write sb 5 1 then read rsb 5 then write sb 6 1 --family std then read rsb 6 --family c then write sb 7 1 --family double then read rsb 7 --family double then write sb 4 1 --family text then read rsb 4
3|eb(0) = 0;stdeb(1) = 1;ceb(2) = 777  (error value);ea(3) = 777  (error value);eadouble(3) = -777  (error value);ebdouble(1.4) = 1;stdebstr("0.5") = " 0.00000000000000E+0000"|read eb 0 then read eb 1 --family std then read eb 2 --family c then read ea 3 then read ead 3 --family double then read eb 1.4 --family double then read eb 0.5 --family text
3|sad(0, 777) = 777;sadouble(0, -777) = -777  (error value);stdsadstr("0", "777") = " 7.77000000000000E+0002";sa(0, 777) = 777  (error value);ebdouble(2) = 777  (error value)|write sad 0 777 then write sad 0 -777 --family double then write sad 0 777 --family text then write sa 0 777 then read eb 2 --family double
0|titre() = "$systeme";ctitre() = "$systeme";detailparamdouble(0) = "$(utf8 'DLL (32 bits) pour syst\303\250me PC, par Tobrevaz, le 21 avril 2010')"|read titre then read titre --family c then read detail --family double
0|eb(1) = 1;eb(1) = 1;stdeb(1) = 1|read eb 1 --convention register then read eb 1 --convention registre then read eb 1 --family std --convention std
0|stdeb(1) = 1;crsa(0) = 0;cneb(0) = "EB fictive 0"|read eb 1 --family std_c then read rsa 0 --family std_c then read neb 0 --family std_c --convention c
0|ebdouble(1) = 1;stdsas(0, 0.5) = 0.5;psad(0, &0.25) = 0.25;crsas(0) = 0.25|read eb 1 --family doubles then write sad 0 0.5 --family simple_pointeur then write sad 0 0.25 --family pointeur then read rsad 0 --family simple --convention c
3|stdnebstr("1") = "EB fictive 1";stdsad(0, 1) = 1;pead(3) = -777  (error value)|read neb 1 --family texte then write sad 0 1 --family std_c then read ead 3 --family simple_pointeur --convention register
EOF
}

# Any entry by name, with the arguments of its own kinds: the entries no
# family chooses, a text passed as written, a dummy argument given or not.
cas_appels() {
    systeme=$(utf8 'Syst\303\250me PC')
    verifier_appels <<EOF
0|stdeas(0) = 77.77;ceas(9) = 77.77;stdeas(4294967295) = 77.77|read --entry stdeas then read --entry ceas 9 then read --entry stdeas 4294967295
0|titreparam(0) = "$systeme";detailparam(7) = "$(utf8 'DLL (32 bits) pour syst\303\250me PC, par Tobrevaz, le 21 avril 2010')";titreparamdouble(2.5) = "$systeme"|read --entry titreparam then read --entry detailparam 7 then read --entry titreparamdouble 2.5
3|pstdeas(5) = -777  (error value);pceas(3) = -777  (error value);pstdead(4) = -777  (error value)|read --entry pstdeas 5 then read --entry pceas 3 then read --entry pstdead 4
0|csas(0, 0.25) = 0.25;stdrsas(0) = 0.25|write --entry csas 0 0.25 then read --entry stdrsas 0
0|stdneadstr("1x") = "date.heure";stdnsbstr("3e0") = "CD ouvert"|read --entry stdneadstr 1x then read --entry stdnsbstr 3e0
3|stdsbstr("1.5x", "1") = " 7.77000000000000E+0002"  (error value);rsb(15) = 777  (error value)|write --entry stdsbstr 1.5x 1 then read --entry rsb 15
0|psad(0, &-1.25) = -1.25;rsadouble(0) = -1.25;crsad(0) = -1.25|write --entry psad 0 -1.25 then read --entry rsadouble 0 then read --entry crsad 0
EOF
    # The empty text, as written; values read through a pointer.
    reussir read --entry cneadstr "" then read --entry pstdead 2 then read --entry pceas 0
    printf '%s\n' 'cneadstr("") = "secondes du jour"' >"$dossier/attendu"
    head -n 1 "$dossier/sortie" | cmp -s - "$dossier/attendu" || echouer "cneadstr(\"\"): $(head -n 1 "$dossier/sortie")"
    grep -Eq '^pstdead\(2\) = [0-9.]+$' "$dossier/sortie" || echouer "pstdead(2): $(cat "$dossier/sortie")"
    grep -Eq '^pceas\(0\) = [0-9.]+$' "$dossier/sortie" || echouer "pceas(0): $(cat "$dossier/sortie")"
}

# The rows written are the samples the summary says were taken, and with those
# it says were missed (the machine busy elsewhere) they make the whole count.
compter() {  # ROWS TOTAL
    resume=$(grep '^sonde: [0-9]* samples\{0,1\} taken, [0-9]* missed' "$dossier/erreurs")
    pris=$(echo "$resume" | cut -d' ' -f2)
    manques=$(echo "$resume" | cut -d' ' -f5)
    [ "$1" = "$pris" ] && [ "$((pris + manques))" -eq "$2" ] ||
        echouer "record wrote $1 rows of $2, and said: $resume"
}

cas_enregistrement() {
    f=$dossier/mesures.csv
    echo ancien >"$f"
    enregistrer record ead:0,ead:1,ea:2,eb:1,ead:2,rsb:1,rsa:0 --period 200 --duration 1.4 --out "$f"
    [ -s "$dossier/sortie" ] && echouer "record --out wrote to standard output"
    [ "$(head -n 1 "$f")" = "time,UTC offset (min),serial date,ead:0 secondes du jour,ead:1 date.heure,ea:2 secondes dans jour,eb:1 EB fictive 1,ead:2,rsb:1 Verr. Num.,rsa:0 sortie analogique fictive" ] ||
        echouer "record header: $(head -n 1 "$f")"
    lignes=$(($(wc -l <"$f") - 1))
    compter "$lignes" 7
    tail -n +2 "$f" | grep -Evq '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3},-?[0-9]+,[0-9]+\.[0-9]{10},[0-9.]+,[0-9.]+,[0-9]+,1,[0-9.]+,0,0$' &&
        echouer "record rows malformed: $(tail -n +2 "$f")"
    # On the period from the first sample: each row on a turn of its own, within half a
    # period of it (a doubled sample, or a drift, shows); a missed one leaves its turn out.
    premier=""
    precedent=-1
    for t in $(tail -n +2 "$f" | cut -d, -f1); do
        ms=$(millisecondes "$t")
        [ -z "$premier" ] && premier=$ms
        depuis=$(((ms - premier + 86400000) % 86400000))
        k=$(((depuis + 100) / 200))
        ecart=$((depuis - k * 200))
        [ "$k" -gt "$precedent" ] && [ "$ecart" -lt 100 ] || echouer "sample taken ${depuis} ms after the first"
        precedent=$k
    done
    ls "$dossier" | grep -Ev '^(mesures.csv|sortie|erreurs)$' | grep -q . && echouer "record left files: $(ls "$dossier")"
    # To standard output, which is not a terminal: rows only, no progress bar.
    enregistrer record eb:0 --period 50 --duration 0.2
    [ "$(head -n 1 "$dossier/sortie")" = "time,UTC offset (min),serial date,eb:0 EB fictive 0" ] || echouer "record header on standard output"
    compter "$(grep -c ',0$' "$dossier/sortie")" 4
}

# A recording stopped by Ctrl-C (SIGINT to wine, which sonde receives as
# Ctrl-C): every row whole, the file in place, status 130.
interrompre() {  # REPORT [--duration S]
    rapport=$1
    shift
    rm -f "$dossier"/*
    f=$dossier/long.csv
    $wine "$sonde" record ead:0,eb:1 --period 50 "$@" --out "$f" >/dev/null 2>"$dossier/erreurs" </dev/null &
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
    [ "$statut" -eq 130 ] || echouer "record $* stopped by Ctrl-C exited $statut, not 130"
    [ "$(tail -c 1 "$f" | od -An -c | tr -d ' ')" = '\n' ] || echouer "the interrupted file ends within a row"
    lignes=$(wc -l <"$f")
    [ "$lignes" -ge 4 ] || echouer "the interrupted file has $lignes lines"
    awk -F, 'NR > 1 && (NF != 5 || $5 != 1) { exit 1 }' "$f" || echouer "the interrupted file holds a partial row"
    grep -q "after $((lignes - 1))$rapport" "$dossier/erreurs" || echouer "Ctrl-C report: $(cat "$dossier/erreurs")"
    [ "$(ls "$dossier" | grep -vc '^erreurs$')" -eq 1 ] || echouer "files left: $(ls "$dossier")"
}

cas_interruption() {
    interrompre " of 12000 samples" --duration 600
    # Without a duration, a recording runs until Ctrl-C.
    interrompre " samples"
}

cas_erreurs() {
    echo "not a DLL" >"$dossier/texte.dll"
    # A copy of systemepc.dll marked as built for the other size.
    cp "$(dirname "$sonde")/systemepc.dll" "$dossier/autre.dll"
    pe=$(od -An -tu4 -j 60 -N 4 "$dossier/autre.dll" | tr -d ' ')
    printf "$autre_machine" | dd of="$dossier/autre.dll" bs=1 seek=$((pe + 4)) conv=notrunc 2>/dev/null
    f=$dossier/sortie.csv
    enregistrer="record ead:0 --period 100 --duration 1 --out $f"
    # Each line: the exit status | what the one line on standard error says | the command.
    while IFS='|' read -r code message commande; do
        [ -z "$commande" ] && continue
        # shellcheck disable=SC2086
        lancer $commande
        [ "$statut" -eq "$code" ] || echouer "sonde $commande exited $statut, not $code"
        [ "$(wc -l <"$dossier/erreurs")" -eq 1 ] || echouer "sonde $commande: not one line on stderr: $(cat "$dossier/erreurs")"
        grep -q "^sonde: .*$message" "$dossier/erreurs" || echouer "sonde $commande said: $(cat "$dossier/erreurs")"
        [ -s "$dossier/sortie" ] && echouer "sonde $commande printed: $(cat "$dossier/sortie")"
        [ -e "$f" ] && echouer "sonde $commande left $f" && rm -f "$f"
        ls "$dossier" | grep -q '\.tmp$' && echouer "sonde $commande left $(ls "$dossier")"
    done <<EOF
1|no such file|info --dll $dossier/absent.dll
1|not a DLL|info --dll $dossier/texte.dll
1|a program, not a DLL|entries --dll $sonde
1|$dossier: a folder without systemepc.dll (--dll takes the library's path or its folder's)$|info --dll $dossier
1|a folder without systemepc.dll|read ea 0 --dll $dossier
1|$autre_taille|read ea 0 --dll $dossier/autre.dll
1|no entry detail|info --dll $sans_entrees
1|no entry ea|read ea 0 --dll $sans_entrees
1|no entry rsb|lights --dll $sans_entrees
1|no entry|watch --dll $sans_entrees
2|unknown operation 'ead2' (ea, nea, ead, nead, sa, nsa, sad, nsad, rsa, rsad, eb, neb, sb, nsb, rsb, titre, detail)$|read ead2 0
2|unknown operation 'rs' (ea, nea, ead, .*, titre, detail)$|write rs 0 1
2|unknown family 'quad' (base, std, c, double, single, pointer, text)$|read ead 0 --family quad
2|unknown family 'register' (base, std, c, double, single, pointer, text)$|read ead 2 --family register
2|unknown convention 'fastcall' (register (or registre), std, c)$|read ead 0 --convention fastcall
2|the std_c family has no entry for rsa in the std convention|read rsa 0 --family std_c --convention std
2|std family has no entry for rsa|read rsa 0 --family std
2|text family has no entry for rsad|read rsad 0 --family text
2|not an integer from 0 to 65535|read ea x
2|not an integer from 0 to 65535|read ea 70000
2|not an integer from 0 to 65535|read ead 1.5
2|value 'abc' is not a number|write sad 0 abc --family double
2|not a number|read ead 1x --family text
2|not an integer|write sb 1 -1
2|needs a channel|read ead
2|writes: use sonde write|read sad 0
2|unknown command 'lire' (info, entries, read, write, lights, watch, record, plot, help)$|lire ea 0
2|unknown option --famille|read ea 0 --famille std
2|unknown entry 'eadd'|read --entry eadd 0
2|--family does not go with --entry|read --entry ea 0 --family std
2|stdsas takes 2 arguments: channel, 16-bit integer; value, binary32|write --entry stdsas 0
2|titreparam takes 1 argument: dummy 32-bit integer, not read|read --entry titreparam 1 2
2|sa writes: use sonde write --entry sa|read --entry sa 0 1
2|ea does not write: use sonde read --entry ea|write --entry ea 0 1
2|argument 1 '70000' is not an integer from 0 to 65535|read --entry ea 70000
2|argument 2 'x' is not a number|write --entry csas 0 x
2|unexpected argument 'x' for info|info x
2|'then' must be followed by info, read, write, lights, watch or record, not 'entries'|info then entries
2|record runs to its end: it comes last in steps joined by 'then'|write sad 0 1 then record rsad:0 --period 10 then read rsad 0
2|watch runs to its end: it comes last|watch then info
2|share one DLL|read ea 0 --dll $dossier/a.dll then read ea 1 --dll $dossier/b.dll
1|no such file|$enregistrer --dll $dossier/absent.dll
1|$autre_taille|$enregistrer --dll $dossier/autre.dll
1|no entry ead|$enregistrer --dll $sans_entrees
2|'ea:x' is not KIND:N|record ea:x --period 100 --duration 1 --out $f
1|'ead:3' has neither a name nor a value|record ead:0,ead:3 --period 100 --duration 1 --out $f
2|channel 'sb:0' is not KIND:N: KIND is ea, ead, eb, rsa, rsad, rsb or light, not 'sb'$|record sb:0 --period 100 --duration 1 --out $f
2|channel ead:0 is given twice|record ead:0,ea:0,ead:0 --period 100 --duration 1 --out $f
2|--period '0' is not a whole number of milliseconds from 1|record ead:0 --period 0 --duration 1 --out $f
2|--period '0.5' is not a whole number of milliseconds from 1|record ead:0 --period 0.5 --out $f
2|--period '0.0005s' is not a whole number of milliseconds|record ead:0 --period 0.0005s --out $f
2|--period '-1ms' is not a whole number|record ead:0 --period -1ms --out $f
2|--period '100us' is not a whole number|record ead:0 --period 100us --out $f
2|--period 's' is not a whole number|watch --period s
2|--period is needed|record ead:0 --out $f
2|--duration '0' is not a positive number|record ead:0 --period 10 --duration 0 --out $f
2|'light:3' is no light: the lights are light:0 to light:2|read light:3
2|'rsb:x' is not KIND:N: N is a channel number|record rsb:x --period 100 --duration 1 --out $f
2|channel light:1 is given twice|record light:1,ead:0,light:1 --period 100 --duration 1 --out $f
2|--plot needs --out|record ead:0 --period 100 --duration 1 --plot $dossier/x.svg
2|plot: the CSV file is needed|plot
1|absent.csv: cannot be read|plot $dossier/absent.csv
2|--period 'x' is not a whole number|watch --period x
2|unexpected argument 'now' for watch|watch now
EOF
    # A failed recording leaves an existing target as it was.
    echo ancien >"$f"
    lancer record ead:9 --period 100 --duration 1 --out "$f"
    [ "$statut" -ne 0 ] && [ "$(cat "$f")" = ancien ] || echouer "a failed record changed the existing target"
}

# The lights as the system sees them beside what the DLL remembers, within
# one run. A new process may believe off a light that the desktop has on, and
# its first write of 1 then switches it off: written twice, it is on
# whichever it was.
cas_voyants() {
    reussir write sb 2 1 then write sb 2 1 then lights then read light:2 then write sb 2 0 then lights then info then read light:2
    s=$dossier/sortie
    [ "$(grep -c '^light        the system sees  the DLL remembers (rsb)$' "$s")" -eq 2 ] || echouer "lights: $(cat "$s")"
    [ "$(grep -E '^(Caps|Num|Scroll) Lock ' "$s" | grep -Evc '^(Caps|Num|Scroll) Lock +(on|off) +[01]$')" -eq 0 ] ||
        echouer "lights lines: $(cat "$s")"
    [ "$(grep '^Scroll Lock' "$s" | tr -s ' ' | tr '\n' ';')" = "Scroll Lock on 1;Scroll Lock off 0;" ] ||
        echouer "Scroll Lock seen: $(grep '^Scroll Lock' "$s" | tr '\n' ';')"
    grep -Eq '^Lights as the system sees them: Caps Lock (on|off), Num Lock (on|off), Scroll Lock off$' "$s" ||
        echouer "info's lights: $(grep '^Lights' "$s")"
    [ "$(grep '^light:2 ' "$s" | tr '\n' ';')" = "light:2 (Scroll Lock) = on;light:2 (Scroll Lock) = off;" ] ||
        echouer "read light:2: $(grep '^light:' "$s" | tr '\n' ';')"
}

# watch when standard output is not a terminal: one line per refresh, every
# channel and light on it, until the end of the duration or Ctrl-C.
cas_veille() {
    reussir watch --period 100 --duration 0.5
    s=$dossier/sortie
    [ "$(wc -l <"$s")" -eq 5 ] || echouer "watch printed $(wc -l <"$s") lines in 0.5 s, not 5"
    horaire='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}[+-][0-9]{2}:[0-9]{2}'
    canaux='ea:0=[0-9]+ ea:1=[0-9]+ ea:2=[0-9]+ ead:0=[0-9.]+ ead:1=[0-9.]+ ead:2=[0-9.]+ eb:0=0 eb:1=1'
    sorties='rsa:0=0 rsad:0=0 rsb:0=0 rsb:1=0 rsb:2=0 rsb:3=0 light:0=[01] light:1=[01] light:2=[01]'
    grep -Evq "^$horaire $canaux $sorties\$" "$s" && echouer "watch lines malformed: $(cat "$s")"
    premier=$(millisecondes "$(head -n 1 "$s" | cut -d' ' -f1)")
    dernier=$(millisecondes "$(tail -n 1 "$s" | cut -d' ' -f1)")
    ecart=$(((dernier - premier + 86400000) % 86400000))
    # Each refresh waits for its time: never sooner (a loaded machine may make one late).
    [ "$ecart" -ge 300 ] || echouer "5 refreshes of 100 ms spread over $ecart ms"
    # Steps before it in the same run: the outputs they wrote are on the panel.
    reussir write sad 0 -0.125 then write sa 0 77 then watch --period 0.1s --duration 0.3
    [ "$(head -n 2 "$s" | tr '\n' ';')" = "sad(0, -0.125) = -0.125;sa(0, 77) = 77;" ] &&
        [ "$(wc -l <"$s")" -eq 5 ] && ! tail -n +3 "$s" | grep -Evq ' rsa:0=77 rsad:0=-0.125 ' ||
        echouer "write then watch printed: $(cat "$s")"

    # Emptied first: the lines counted below must be this run's, not the last one's.
    : >"$s"
    $wine "$sonde" watch --period 50 >"$s" 2>"$dossier/erreurs" </dev/null &
    pid=$!
    n=0
    while [ "$n" -lt 300 ] && [ "$(wc -l <"$s")" -lt 3 ]; do
        sleep 0.1
        n=$((n + 1))
    done
    kill -INT "$pid"
    wait "$pid"
    statut=$?
    [ "$statut" -eq 130 ] || echouer "watch stopped by Ctrl-C exited $statut, not 130"
    [ "$(cat "$dossier/erreurs")" = "sonde: stopped by Ctrl-C" ] || echouer "watch on Ctrl-C said: $(cat "$dossier/erreurs")"
    [ "$(wc -l <"$s")" -ge 3 ] && ! grep -Evq "^$horaire $canaux " "$s" || echouer "watch before Ctrl-C: $(cat "$s")"
}

cas_aide() {
    for commande in "" info entries read write lights watch record plot; do
        # shellcheck disable=SC2086
        reussir $commande --help
        grep -q "^Usage: sonde" "$dossier/sortie" || echouer "sonde $commande --help: $(head -n 1 "$dossier/sortie")"
    done
    # The library --help names as the default is the one sonde loads, beside it.
    reussir --help
    defaut=$(tr '\n' ' ' <"$dossier/sortie" | sed -n 's/.*(default: \([^ ]*\) beside \([^ )]*\)).*/\1 \2/p')
    [ "${defaut#* }" = "$(basename "$sonde")" ] || echouer "sonde --help: the default library is beside '${defaut#* }'"
    if [ "$(machine "$sonde")" ]; then
        chemin=$(winepath -w "$(dirname "$sonde")/${defaut% *}" 2>/dev/null)
    else
        chemin=$(realpath -m "$(dirname "$sonde")/${defaut% *}")
    fi
    reussir info
    grep -qxF "Library: $chemin" "$dossier/sortie" ||
        echouer "sonde --help names ${defaut% *}, sonde loads: $(grep '^Library' "$dossier/sortie")"
    # --dll FOLDER: the library of this system in it.
    reussir info --dll "$(dirname "$sonde")"
    grep -qxF "Library: $chemin" "$dossier/sortie" ||
        echouer "sonde info --dll $(dirname "$sonde") loads: $(grep '^Library' "$dossier/sortie")"
    # The examples of read --help print what they show.
    reussir read --help
    grep -E '^  sonde read .*[^ ]  +[a-z]+\(.*\) = ' "$dossier/sortie" >"$dossier/exemples"
    [ -s "$dossier/exemples" ] || echouer "sonde read --help shows no example with its output"
    while read -r _ etapes; do
        attendu=$(printf '%s\n' "$etapes" | sed 's/^.*[^ ]   *\([a-z]*(.*) = .*\)$/\1/')
        etapes=$(printf '%s\n' "$etapes" | sed 's/^\(.*[^ ]\)   *[a-z]*(.*) = .*$/\1/')
        # shellcheck disable=SC2086
        reussir $etapes
        [ "$(cat "$dossier/sortie")" = "$attendu" ] ||
            echouer "sonde $etapes printed $(cat "$dossier/sortie"), not $attendu"
    done <"$dossier/exemples"
    # The count of entries is the table's.
    reussir entries --help
    grep -q "^Lists the 111 entries" "$dossier/sortie" || echouer "entries --help: $(head -n 2 "$dossier/sortie")"
}

# A reader that stops reading ends sonde quietly: status 0, or that of a
# closed pipe (141, SIGPIPE where it is not ignored), nothing on standard
# error. Through a FIFO whose reader is gone before sonde starts, the first
# write certainly fails; through head, as a user types it.
cas_tubes() {
    mkfifo "$dossier/tube"
    for etapes in "entries" "info" "read eb 1 then read neb 1" "watch --period 20" "record eb:0 --period 20"; do
        for sigpipe in "" ignore; do
            # shellcheck disable=SC2086
            (
                exec 7<>"$dossier/tube" 6>"$dossier/tube" 7<&-
                [ "$sigpipe" ] && trap '' PIPE
                exec $wine "$sonde" $etapes >&6 2>"$dossier/erreurs" </dev/null
            )
            statut=$?
            [ "$statut" -eq 0 ] || [ "$statut" -eq 141 ] ||
                echouer "sonde $etapes to a closed pipe${sigpipe:+ (SIGPIPE ignored)} exited $statut"
            [ -s "$dossier/erreurs" ] && echouer "sonde $etapes to a closed pipe said: $(cat "$dossier/erreurs")"
        done
        # shellcheck disable=SC2086
        {
            $wine "$sonde" $etapes 2>"$dossier/erreurs" </dev/null
            echo $? >"$dossier/statut"
        } | head -n 1 >"$dossier/sortie"
        statut=$(cat "$dossier/statut")
        [ "$statut" -eq 0 ] || [ "$statut" -eq 141 ] || echouer "sonde $etapes | head -n 1: sonde exited $statut"
        [ -s "$dossier/erreurs" ] && echouer "sonde $etapes | head -n 1: sonde said $(cat "$dossier/erreurs")"
        [ -s "$dossier/sortie" ] || echouer "sonde $etapes | head -n 1 showed nothing"
    done
}

case $groupe in
info) cas_info; cas_aide ;;
entrees) cas_entrees; cas_tubes ;;
familles) cas_familles ;;
appels) cas_appels ;;
enregistrement) cas_enregistrement ;;
interruption) cas_interruption ;;
erreurs) cas_erreurs ;;
voyants) cas_voyants ;;
veille) cas_veille ;;
*) echo "unknown group $groupe" >&2; exit 2 ;;
esac
[ "$echecs" -eq 0 ] || { echo "$echecs failure(s) in $groupe" >&2; exit 1; }
echo "$groupe: all checks passed"
