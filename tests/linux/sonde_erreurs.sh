#!/bin/sh
# What the native sonde refuses, each with one line on standard error, status
# 1 and nothing on standard output: a missing file, a file that is not ELF, a
# Windows DLL, a copy of the shared object of the other ELF class or of another
# machine than its own build's, a program, a folder without libsystemepc.so.
# A folder that holds one is taken for it.
# Usage: sonde_erreurs.sh SONDE LIBSYSTEMEPC.SO (EMULATEUR: what runs a foreign
# sonde, e.g. qemu-arm -L ROOT)
set -u
sonde=$1
bibliotheque=$2
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echecs=0

# Writes byte value $3 (octal escape) at offset $2 of a copy $1 of the shared object.
copie_modifiee() {
    cp "$bibliotheque" "$dossier/$1"
    printf "$3" | dd of="$dossier/$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}

echo "not a library" >"$dossier/texte.so"
printf 'MZ\220\0' >"$dossier/windows.dll"
# The build's own class (EI_CLASS: 1 for 32 bits, 2 for 64) and machine
# (e_machine, little-endian), read from the shared object.
classe=$(od -An -tu1 -j4 -N1 "$bibliotheque" | tr -d ' ')
machine=$(od -An -tu2 -j18 -N2 "$bibliotheque" | tr -d ' ')
if [ "$classe" = 2 ]; then
    autre_classe='\001' propre=64-bit autre=32-bit
else
    autre_classe='\002' propre=32-bit autre=64-bit
fi
if [ "$machine" = 62 ]; then
    autre_machine='\050' nom_machine=0x0028   # EM_ARM
else
    autre_machine='\076' nom_machine=0x003E   # EM_X86_64
fi
copie_modifiee classe.so 4 "$autre_classe"
copie_modifiee machine.so 18 "$autre_machine"

while IFS='|' read -r fichier attendu; do
    ${EMULATEUR:-} "$sonde" info --dll "$fichier" >"$dossier/sortie" 2>"$dossier/erreurs" </dev/null
    statut=$?
    message=$(cat "$dossier/erreurs")
    if [ "$statut" -ne 1 ] || [ -s "$dossier/sortie" ] || [ "$(wc -l <"$dossier/erreurs")" -ne 1 ] ||
        ! printf '%s' "$message" | grep -qF -- "$attendu"; then
        echo "FAIL: sonde info --dll $fichier: status $statut, said '$message', not '$attendu'" >&2
        echecs=$((echecs + 1))
    fi
done <<FIN
$dossier/absent.so|: no such file
$dossier/texte.so|: not a shared object (no ELF header)
$dossier/windows.dll|: a Windows DLL, which this sonde cannot load
$dossier/classe.so|: a $autre shared object, which this $propre sonde cannot load
$dossier/machine.so|: built for machine $nom_machine, which this sonde cannot load
$sonde|: a program, not a shared object
$dossier|$dossier: a folder without libsystemepc.so (--dll takes the library's path or its folder's)
FIN
mkdir "$dossier/avec"
cp "$bibliotheque" "$dossier/avec/libsystemepc.so"
for chemin in "$dossier/avec" "$dossier/avec/"; do
    sortie=$(${EMULATEUR:-} "$sonde" info --dll "$chemin" 2>&1 </dev/null)
    if ! printf '%s\n' "$sortie" | grep -qxF "Library: $dossier/avec/libsystemepc.so"; then
        echo "FAIL: sonde info --dll $chemin: $sortie" >&2
        echecs=$((echecs + 1))
    fi
done
[ "$echecs" -eq 0 ] && echo "sonde refusals: all checks passed"
[ "$echecs" -eq 0 ]
