#!/bin/sh
# Builds, from Debian's Free Pascal sources, what Free Pascal needs to make
# Windows programs of the target (win32 or win64): DESTINATION/unites, the
# run-time units, and for win32 DESTINATION/ppcross386, a compiler that
# targets i386-win32 (Debian's ppcx64 targets x86_64-win64 already). Debian
# ships neither. FPC's internal assembler and linker write the PE files.
#   construire_fpc.sh win32|win64 DESTINATION
set -eu
CIBLE=$1
DESTINATION=$(realpath -m "$2")
VERSION=3.2.2
SOURCES=/usr/share/fpcsrc/$VERSION
NATIF=/usr/lib/x86_64-linux-gnu/fpc/$VERSION
RTL_NATIVE=$NATIF/units/x86_64-linux/rtl
TRAVAIL=$DESTINATION/sources
UNITES=$DESTINATION/unites

rm -rf "$TRAVAIL" "$UNITES" "$DESTINATION/ppcross386" "$DESTINATION/pret"
mkdir -p "$TRAVAIL" "$UNITES"
cp -r "$SOURCES/rtl" "$TRAVAIL/"

case $CIBLE in
win32)
    cp -r "$SOURCES/compiler" "$TRAVAIL/"
    mkdir -p "$TRAVAIL/compiler/msg"
    cp "$NATIF"/msg/error*.msg "$TRAVAIL/compiler/msg/"
    # The compiler's message tables are generated, not shipped.
    cd "$TRAVAIL/compiler"
    ppcx64 -n -Fu"$RTL_NATIVE" -FEutils utils/msg2inc.pp >/dev/null
    utils/msg2inc msg/errore.msg msg msg >/dev/null
    mkdir -p objets
    ppcx64 -n -Fu"$RTL_NATIVE" -di386 -dGDB -dBROWSERLOG -Fui386 -Fusystems -Fux86 -Fii386 -Fix86 -Fi. \
      -FUobjets -o"$DESTINATION/ppcross386" pp.pas >/dev/null
    COMPILATEUR="$DESTINATION/ppcross386 -Twin32 -Pi386"
    PROCESSEUR=i386
    ;;
win64)
    COMPILATEUR="ppcx64 -Twin64 -Px86_64 -O2"
    PROCESSEUR=x86_64
    ;;
*)
    echo "construire_fpc.sh: unknown target $CIBLE" >&2
    exit 2
    ;;
esac

# The run-time units, in the order of rtl/win32/Makefile.fpc.
cd "$TRAVAIL/rtl/$CIBLE"
croise() {
  $COMPILATEUR -n -FU"$UNITES" -Fu"$UNITES" \
    -Fi../inc -Fi../$PROCESSEUR -Fi../win -Fi. -Fu../inc -Fu../$PROCESSEUR -Fu../win "$@" >/dev/null
}
croise -Us -Sg system.pp
croise ../inc/heaptrc.pp
croise -I../objpas ../objpas/objpas.pp
croise ../inc/uuchar.pp
croise -Fi../objpas/sysutils -Fi../objpas/classes -I../objpas -I../win/wininc -Fu../win/wininc -Fu../objpas buildrtl.pp

# Written last, so that its presence means the whole build succeeded.
rm -rf "$TRAVAIL"
touch "$DESTINATION/pret"
