#!/bin/bash
# Puts the C and C++ sources of the tree in the style of .clang-format, all
# but include/systemepc.h, which the declarations generator writes, and the
# examples of exemples/, which README.md and LISEZMOI.md show as they are;
# with --verifier, changes nothing and fails on a file that departs from it.
#   formater.sh SOURCE_DIR [--verifier]
set -eo pipefail
cd "$1"
if [ "${2:-}" = --verifier ]; then options="--dry-run --Werror"; else options="-i"; fi
git ls-files -z '*.c' '*.cpp' '*.h' | grep -zEv '^(include/systemepc\.h|exemples/.*)$' | xargs -0 clang-format --style=file $options
