#!/bin/sh
# Makes the wine prefix of the tests once (WINEPREFIX, 64-bit: it runs both
# sizes), whichever build asks first; a lock keeps two from making it at once.
# The wine server and the system processes outlive this script: none of them
# may inherit the lock (9>&-), or the next build's fixture would wait for them
# to end, 30 s after the last test's program.
set -e
. "$(dirname "$0")/../cmake/wine.env"
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.verrou"
flock 9
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$WINE_win64" wineboot -i 9>&-
    wineserver -w
fi
# The tests run in parallel on this prefix. Wine's own system processes,
# started by the first program of a session, inherit its output and keep it
# open as long as the session lasts, so a test that happened to start them
# would wait for every other test. Started here on /dev/null, by a server
# that outlives the gaps between tests (30 s after the last program), they
# hold nothing of the tests'. Status 2: a server already runs.
wineserver -p30 </dev/null >/dev/null 2>&1 9>&- || [ $? -eq 2 ]
"$WINE_win64" cmd /c exit </dev/null >/dev/null 2>&1 9>&-
