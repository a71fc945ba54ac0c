#!/bin/sh
# Installs the Debian packages the build and the tests need, when some are
# missing: as root with apt-get, otherwise by telling the one command to run.
# With --no-install-recommends first, without what they recommend.
set -e
options=""
if [ "${1:-}" = --no-install-recommends ]; then
    options=" $1"
    shift
fi
manquants=""
for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        manquants="$manquants $p"
    fi
done
[ -z "$manquants" ] && exit 0
commande="dpkg --add-architecture i386 && apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y$options$manquants"
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages:$manquants" >&2
    echo "Install them as root with:" >&2
    echo "  sudo sh -c '$commande'" >&2
    exit 1
fi
echo "Installing:$manquants"
sh -c "$commande"
