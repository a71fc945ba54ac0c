#!/bin/sh
# Reads a built DLL's headers back with the tool chain's objdump and holds
# them against the list of entries written out by hand: the format of the
# expected architecture, exactly the 111 names at their ordinals (base 1),
# sorted as the loader's binary search needs, and imports of system DLLs only.
# Usage: verifier_exports.sh OBJDUMP DLL LIST FORMAT (pei-i386 or pei-x86-64)
set -eu
objdump=$1 dll=$2 liste=$3 format=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$objdump" -p "$dll" >"$tmp/entetes"
faute=0
echec() { echo "$dll: $*"; faute=1; }

grep -q "file format $format\$" "$tmp/entetes" || echec "not $format: $(grep 'file format' "$tmp/entetes")"

base=$(awk '/^Ordinal Base/ {print $3}' "$tmp/entetes")
[ "$base" = 1 ] || echec "ordinal base '$base', not 1"
fonctions=$(grep -c 'Export RVA$' "$tmp/entetes" || true)
[ "$fonctions" = 111 ] || echec "$fonctions addresses in the export table, not 111"

# "[  34] cdetail": the ordinal minus the base, then the name, in table order.
sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' "$tmp/entetes" |
    sed -n 's/^[[:space:]]*\[[[:space:]]*\([0-9]*\)\] \([^[:space:]]*\)$/\2 \1/p' >"$tmp/lus"
awk -v b="$base" '{print $1, $2 + b}' "$tmp/lus" >"$tmp/exportes"
cut -d' ' -f1 "$tmp/exportes" >"$tmp/ordre"
LC_ALL=C sort -c "$tmp/ordre" 2>/dev/null || echec "names not sorted by their bytes"
awk '!/^#/ && NF {print $1, $2}' "$liste" | LC_ALL=C sort >"$tmp/attendus"
LC_ALL=C sort "$tmp/exportes" >"$tmp/exportes_tries"
if ! diff "$tmp/attendus" "$tmp/exportes_tries" >"$tmp/ecarts"; then
    echec "exports differ from the list (< list, > DLL):"
    cat "$tmp/ecarts"
fi

# Imports: system DLLs only, and the three the instrument needs.
sed -n 's/^[[:space:]]*DLL Name: //p' "$tmp/entetes" | tr 'A-Z' 'a-z' | sort -u >"$tmp/imports"
while read -r importe; do
    case $importe in
        kernel32.dll | user32.dll | winmm.dll | msvcrt.dll) ;;
        *) echec "imports $importe" ;;
    esac
done <"$tmp/imports"
for requis in kernel32.dll user32.dll winmm.dll; do
    grep -qx "$requis" "$tmp/imports" || echec "does not import $requis"
done

[ "$faute" = 0 ] || exit 1
echo "$dll: $(wc -l <"$tmp/exportes") entries as listed; imports $(tr '\n' ' ' <"$tmp/imports")"
