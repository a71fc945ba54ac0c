#!/bin/sh
# Makes the wine prefix of the tests once (WINEPREFIX, 64-bit: it runs both
# sizes), whichever build asks first; a lock keeps two from making it at once.
set -e
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.verrou"
flock 9
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    /usr/lib/wine/wine64 wineboot -i
    wineserver -w
fi
