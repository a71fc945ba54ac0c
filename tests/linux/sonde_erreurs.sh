#!/bin/sh
# What the native sonde refuses, each with one line on standard error, status
# 1 and nothing on standard output: a missing file, a file that is not ELF, a
# Windows DLL, a 32-bit or foreign-machine copy of the shared object, a program,
# a folder without libsystemepc.so. A folder that holds one is taken for it.
# Usage: sonde_erreurs.sh SONDE LIBSYSTEMEPC.SO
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
copie_modifiee classe32.so 4 '\001'   # EI_CLASS: ELFCLASS32
copie_modifiee arm.so 18 '\050'       # e_machine: EM_ARM

while IFS='|' read -r fichier attendu; do
    "$sonde" info --dll "$fichier" >"$dossier/sortie" 2>"$dossier/erreurs" </dev/null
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
$dossier/classe32.so|: a 32-bit shared object, which this 64-bit sonde cannot load
$dossier/arm.so|: built for machine 0x0028, which this sonde cannot load
$sonde|: a program, not a shared object
$dossier|$dossier: a folder without libsystemepc.so (--dll takes the library's path or its folder's)
FIN
mkdir "$dossier/avec"
cp "$bibliotheque" "$dossier/avec/libsystemepc.so"
for chemin in "$dossier/avec" "$dossier/avec/"; do
    sortie=$("$sonde" info --dll "$chemin" 2>&1 </dev/null)
    if ! printf '%s\n' "$sortie" | grep -qxF "Library: $dossier/avec/libsystemepc.so"; then
        echo "FAIL: sonde info --dll $chemin: $sortie" >&2
        echecs=$((echecs + 1))
    fi
done
[ "$echecs" -eq 0 ] && echo "sonde refusals: all checks passed"
[ "$echecs" -eq 0 ]
