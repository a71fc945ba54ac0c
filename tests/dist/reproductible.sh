#!/bin/bash
# Anyone can rebuild a release from its commit: the commit checked out (HEAD)
# is cloned twice into fresh folders of different paths, make dist is run in
# each, and every file of the two dist/ folders is compared; for an archive
# that differs, the entries that differ are named.
#   reproductible.sh SOURCE_DIR WORK_FOLDER
set -u
source_dir=$(realpath "$1")
travail=$(realpath -m "$2")
commit=$(git -C "$source_dir" rev-parse HEAD) || exit 1
# Each clone's make on its own, with nothing of the make that runs this.
unset MAKEFLAGS MFLAGS MAKELEVEL
rm -rf "$travail"
mkdir -p "$travail"
echecs=0
echouer() {
    echo "FAIL: $*" >&2
    echecs=$((echecs + 1))
}

for clone in premier second; do
    git clone -q --no-hardlinks --no-checkout "$source_dir" "$travail/$clone" &&
        git -C "$travail/$clone" checkout -q --detach "$commit" || exit 1
    echo "make dist in $travail/$clone"
    debut=$(date +%s)
    make -s -C "$travail/$clone" dist >"$travail/$clone.log" 2>&1 ||
        { tail -n 40 "$travail/$clone.log" >&2; echo "make dist failed in $travail/$clone" >&2; exit 1; }
    echo "  $(($(date +%s) - debut)) s"
done

premiers=$(cd "$travail/premier/dist" && find . -type f | LC_ALL=C sort)
seconds=$(cd "$travail/second/dist" && find . -type f | LC_ALL=C sort)
[ "$premiers" = "$seconds" ] || echouer "the two dist/ folders hold different files: $premiers / $seconds"
for f in $premiers; do
    if cmp -s "$travail/premier/dist/$f" "$travail/second/dist/$f"; then
        echo "identical: ${f#./}"
        continue
    fi
    echouer "${f#./} differs between the two builds"
    case $f in
    *.zip | *.tar.gz)
        for clone in premier second; do
            mkdir -p "$travail/$clone.d" && (cd "$travail/$clone.d" && cmake -E tar xf "$travail/$clone/dist/$f")
        done
        diff -rq "$travail/premier.d" "$travail/second.d" >&2
        rm -rf "$travail/premier.d" "$travail/second.d"
        ;;
    esac
done
echo "commit $commit:"
cat "$travail/premier/dist/SHA256SUMS"
[ "$echecs" -eq 0 ] || exit 1
rm -rf "$travail"
echo "two clean clones built the same release"
