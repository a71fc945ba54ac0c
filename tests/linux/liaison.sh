#!/bin/sh
# What the shared object shows the dynamic linker: exactly the published
# entries defined, and nothing asked of any library but the C library's
# family (libxcb is loaded on first use). Which of those libraries, and
# which of their versions, is the glibc policy's test (politique_glibc).
# Usage: liaison.sh LIBSYSTEMEPC.SO LIST (tests/exports/entrees_attendues.txt)
set -eu
bibliotheque=$1
liste=$2
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echecs=0

awk '!/^#/ && NF { print $1 }' "$liste" | LC_ALL=C sort >"$dossier/attendus"
nm -D --defined-only "$bibliotheque" >"$dossier/nm"
awk '{ print $3 }' "$dossier/nm" | LC_ALL=C sort >"$dossier/definis"
if ! diff "$dossier/attendus" "$dossier/definis" >"$dossier/ecarts"; then
    echo "FAIL: defined symbols differ from $liste (< missing, > extra):" >&2
    cat "$dossier/ecarts" >&2
    echecs=$((echecs + 1))
fi
# Every entry is a function.
if awk '$2 != "T" { print; bad = 1 } END { exit bad }' "$dossier/nm" >"$dossier/non_fonctions"; then :; else
    echo "FAIL: entries that are not functions:" >&2
    cat "$dossier/non_fonctions" >&2
    echecs=$((echecs + 1))
fi

# Undefined symbols come from the C library alone.
nm -D --undefined-only "$bibliotheque" | awk '$1 == "U" && $2 !~ /@GLIBC_/' >"$dossier/etrangers"
if [ -s "$dossier/etrangers" ]; then
    echo "FAIL: symbols from outside the C library:" >&2
    cat "$dossier/etrangers" >&2
    echecs=$((echecs + 1))
fi
[ "$echecs" -eq 0 ]
