#!/bin/sh
# Builds, from Debian's Free Pascal sources, a compiler that targets
# i386-win32 and its run-time units: DESTINATION/ppcross386 and
# DESTINATION/unites. Debian ships neither. FPC's internal assembler and
# linker write the PE files, so nothing else is needed.
set -eu
DESTINATION=$(realpath -m "$1")
VERSION=3.2.2
SOURCES=/usr/share/fpcsrc/$VERSION
NATIF=/usr/lib/x86_64-linux-gnu/fpc/$VERSION
RTL_NATIVE=$NATIF/units/x86_64-linux/rtl
TRAVAIL=$DESTINATION/sources

rm -rf "$TRAVAIL" "$DESTINATION/unites" "$DESTINATION/ppcross386"
mkdir -p "$TRAVAIL" "$DESTINATION/unites"
cp -r "$SOURCES/compiler" "$SOURCES/rtl" "$TRAVAIL/"
mkdir -p "$TRAVAIL/compiler/msg"
cp "$NATIF"/msg/error*.msg "$TRAVAIL/compiler/msg/"

# The compiler's message tables are generated, not shipped.
cd "$TRAVAIL/compiler"
ppcx64 -n -Fu"$RTL_NATIVE" -FEutils utils/msg2inc.pp >/dev/null
utils/msg2inc msg/errore.msg msg msg >/dev/null

mkdir -p objets
ppcx64 -n -Fu"$RTL_NATIVE" -di386 -dGDB -dBROWSERLOG -Fui386 -Fusystems -Fux86 -Fii386 -Fix86 -Fi. \
  -FUobjets -o"$TRAVAIL/ppcross386" pp.pas >/dev/null

# The run-time units, in the order of rtl/win32/Makefile.fpc.
cd "$TRAVAIL/rtl/win32"
UNITES=$DESTINATION/unites
croise() {
  "$TRAVAIL/ppcross386" -n -Twin32 -Pi386 -FU"$UNITES" -Fu"$UNITES" \
    -Fi../inc -Fi../i386 -Fi../win -Fi. -Fu../inc -Fu../i386 -Fu../win "$@" >/dev/null
}
croise -Us -Sg system.pp
croise ../inc/heaptrc.pp
croise -I../objpas ../objpas/objpas.pp
croise ../inc/uuchar.pp
croise -Fi../objpas/sysutils -Fi../objpas/classes -I../objpas -I../win/wininc -Fu../win/wininc -Fu../objpas buildrtl.pp

# Installed last, so that its presence means the whole build succeeded.
mv "$TRAVAIL/ppcross386" "$DESTINATION/ppcross386"
rm -rf "$TRAVAIL"
