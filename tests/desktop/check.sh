#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The files that make コロビン at home on a desktop, checked as the desktop's own tools read them:
# the desktop entry (desktop-file-validate), the AppStream metadata as the build makes it
# (appstreamcli validate --pedantic), and the file type: a shared MIME database built from the
# package's file beside the system's must name a data file written by the program
# application/x-korobin whatever its name, where the system's alone takes it for a JPEG XL image.
#
# Usage: check.sh <source folder> <desktop entry> <metainfo file>
# Ends with 77 (skipped) when a tool is missing; tools/setup installs them all.
set -euo pipefail
source=${1:?usage: check.sh <source folder> <desktop entry> <metainfo file>}
desktop=${2:?usage: check.sh <source folder> <desktop entry> <metainfo file>}
metainfo=${3:?usage: check.sh <source folder> <desktop entry> <metainfo file>}

missing=()
for tool in desktop-file-validate appstreamcli update-mime-database mimetype; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: missing ${missing[*]} (tools/setup installs them)"
    exit 77
fi

failed=0
fail() {
    echo "FAILED: $*" >&2
    failed=1
}

echo "== desktop-file-validate $(basename "$desktop")"
output=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $output"
[ -z "$output" ] || fail "desktop-file-validate says: $output"

echo "== appstreamcli validate --pedantic $(basename "$metainfo")"
# Warnings and errors fail; the only remark allowed is the one on the id's domain (.example is
# no domain the validator knows).
if ! output=$(appstreamcli validate --pedantic --no-color "$metainfo" 2>&1); then
    fail "appstreamcli validate: $output"
fi
echo "$output"
remarks=$(grep -E '^[EWIP]: ' <<<"$output" | grep -v 'cid-maybe-not-rdns' || true)
[ -z "$remarks" ] || fail "appstreamcli validate remarks: $remarks"

echo "== shared MIME database with packaging/mime/korobin.xml"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/mime/packages"
cp "$source/packaging/mime/korobin.xml" "$work/data/mime/packages/"
update-mime-database "$work/data/mime" >/dev/null 2>&1 ||
    fail "update-mime-database refuses the package"
# The data file of the tests' worked example, as the program writes it, under its own name and
# another; and a result file.
cp "$source/tests/data/store/worked_example.lst" "$work/Korobin.lst"
cp "$source/tests/data/store/worked_example.lst" "$work/draws-2026"
cp "$source/tests/data/history/loto6-sjis-prizes.csv" "$work/loto6.csv"
expect_type() {
    local file=$1 expected=$2 actual
    actual=$(XDG_DATA_HOME="$work/data" XDG_DATA_DIRS=/usr/local/share:/usr/share \
        mimetype --brief "$work/$file")
    echo "$file: $actual"
    [ "$actual" = "$expected" ] || fail "$file is $actual, not $expected"
}
expect_type Korobin.lst application/x-korobin
expect_type draws-2026 application/x-korobin
expect_type loto6.csv text/csv

# The types the desktop entry opens are the data file's and the result files'.
mime_types=$(sed -n 's/^MimeType=//p' "$desktop")
[ "$mime_types" = "application/x-korobin;text/csv;text/tab-separated-values;" ] ||
    fail "the desktop entry opens $mime_types"
grep -qx 'Exec=korobin %f' "$desktop" || fail "the desktop entry does not hand the file over (%f)"

exit "$failed"
