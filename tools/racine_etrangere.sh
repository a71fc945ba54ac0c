#!/bin/sh
# Makes ROOT, the files of another architecture's Debian system that the
# programs built for it need under qemu-user (C library, C++ runtime, X
# client libraries, GoogleTest, GMP, Python with venv and pytest), from Debian's own
# packages: a private apt state under ROOT.apt resolves and downloads them,
# dpkg-deb unpacks them. The machine's apt and dpkg are left as they are.
# Usage: racine_etrangere.sh ARCHITECTURE ROOT   (ARCHITECTURE: arm64, armhf)
set -e
arch=$1
mkdir -p "$2"
racine=$(cd "$2" && pwd)
etat=$racine.apt
PAQUETS="libc6 libstdc++6 libgcc-s1 libx11-dev libgtest-dev libgmp-dev python3.11 python3.11-venv
         python3-pip-whl python3-setuptools-whl python3-pytest"
[ -f "$racine/.complete" ] && exit 0
rm -rf "$racine" "$etat"
mkdir -p "$etat/etc/preferences.d" "$etat/etc/apt.conf.d" "$etat/etc/sources.list.d" "$etat/lists/partial" \
    "$etat/archives/partial" "$racine"
: >"$etat/status"
: >"$etat/etc/sources.list"
# The machine's Debian sources (their snapshot of the release), this architecture only.
sed '/^Architectures:/d; /^Types:/a Architectures: '"$arch" /etc/apt/sources.list.d/debian.sources >"$etat/etc/sources.list.d/debian.sources"
cat >"$etat/apt.conf" <<FIN
APT::Architecture "$arch";
APT::Architectures { "$arch"; };
APT::Install-Recommends "false";
Dir::Etc "$etat/etc";
Dir::Etc::sourcelist "$etat/etc/sources.list";
Dir::Etc::sourceparts "$etat/etc/sources.list.d";
Dir::Etc::trusted "/etc/apt/trusted.gpg";
Dir::Etc::trustedparts "/etc/apt/trusted.gpg.d";
Dir::State "$etat";
Dir::State::lists "$etat/lists";
Dir::State::status "$etat/status";
Dir::Cache "$etat";
Dir::Cache::archives "$etat/archives";
Debug::NoLocking "true";
FIN
export APT_CONFIG="$etat/apt.conf"
apt-get -q update >"$etat/journal" 2>&1 || { cat "$etat/journal" >&2; exit 1; }
# shellcheck disable=SC2086
apt-get -q -y --download-only install $PAQUETS >>"$etat/journal" 2>&1 || { cat "$etat/journal" >&2; exit 1; }
for paquet in "$etat"/archives/*.deb; do
    dpkg-deb -x "$paquet" "$racine"
done
rm -rf "$etat"
touch "$racine/.complete"
