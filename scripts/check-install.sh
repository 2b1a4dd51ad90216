#!/usr/bin/env bash
# Checks an installed tree as a desktop would meet it:
#   scripts/check-install.sh PREFIX
# the desktop entries (desktop-file-validate, no output), the AppStream
# metainfo (appstreamcli, no error or warning), the manual pages (groff, no
# warning), the icons at every size, the file types (update-mime-database),
# the bash completion, no RPATH in the installed programs, and the installed
# programs themselves: the CLI answers, the editor finds its help file and
# its 3-D module in PREFIX. Prints what failed and exits non-zero on the
# first failure.
set -euo pipefail
prefix="$(cd "$1" && pwd)"
share="$prefix/share"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

for entry in vexlorm vexlorm-play; do
  out="$(desktop-file-validate "$share/applications/$entry.desktop" 2>&1)" ||
    fail "desktop-file-validate failed: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
done

metainfo="$share/metainfo/org.vexlorm.vexlorm.metainfo.xml"
out="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || fail "appstreamcli: $out"
! grep -qE '^(E|W):' <<<"$out" || fail "appstreamcli: $out"

for page in "$share"/man/man1/vexlorm*.1 "$share"/man/ja/man1/vexlorm*.1; do
  out="$(groff -ww -k -man -Tutf8 -z "$page" 2>&1)"
  [ -z "$out" ] || fail "groff on $page: $out"
done
for name in vexlorm vexlorm-cli vexlorm-play; do
  [ -f "$share/man/man1/$name.1" ] && [ -f "$share/man/ja/man1/$name.1" ] ||
    fail "no manual page for $name in English and Japanese"
done

# Each PNG's IHDR width and height (bytes 16..23, big-endian) match its size.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
icons="$share/icons/hicolor"
for size in 16 22 32 48 64 128 256; do
  for icon in apps/vexlorm mimetypes/application-x-vexlorm-kzx \
              mimetypes/application-x-vexlorm-quiz-data mimetypes/text-x-vexlorm-question-text; do
    file="$icons/${size}x${size}/$icon.png"
    [ -f "$file" ] || fail "missing icon $file"
    [ "$(png_size "$file")" = "${size}x${size}" ] || fail "$file is $(png_size "$file")"
  done
done
for icon in apps/vexlorm mimetypes/application-x-vexlorm-kzx \
            mimetypes/application-x-vexlorm-quiz-data mimetypes/text-x-vexlorm-question-text; do
  [ -f "$icons/scalable/$icon.svg" ] || fail "missing icon scalable/$icon.svg"
done

# The file types build into a MIME database, with their patterns and icons.
mkdir -p "$scratch/mime/packages"
cp "$share/mime/packages/vexlorm.xml" "$scratch/mime/packages/"
out="$(XDG_DATA_DIRS="$scratch:${XDG_DATA_DIRS:-/usr/share}" update-mime-database "$scratch/mime" 2>&1)"
[ -z "$out" ] || fail "update-mime-database: $out"
for line in 'application/x-vexlorm-kzx:\*\.KZX' 'application/x-vexlorm-quiz-data:\*\.KZQ' \
            'text/x-vexlorm-question-text:\*\.qt?'; do
  grep -qi "$line" "$scratch/mime/globs2" || fail "no glob $line in the MIME database"
done
for type in application-x-vexlorm-kzx application-x-vexlorm-quiz-data text-x-vexlorm-question-text; do
  grep -q "$type" "$scratch/mime/icons" "$scratch/mime/generic-icons" 2>/dev/null ||
    fail "no icon for $type in the MIME database"
done
grep -q 'MimeType=application/x-vexlorm-kzx;' "$share/applications/vexlorm.desktop" ||
  fail "the desktop entry does not list the .KZX type"
grep -q 'MimeType=application/x-vexlorm-quiz-data;' "$share/applications/vexlorm-play.desktop" ||
  fail "the player's desktop entry does not list the .KZQ type"

# The CLI's manual pages and its completion hold every verb, option, value
# and exit code that `vexlorm-cli --help` lists, so they cannot fall behind
# it; the editor's pages every option of `vexlorm --help`.
help="$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/vexlorm-cli" --help)" ||
  fail "vexlorm-cli --help failed"
# Usage lines: "  vexlorm-cli VERB ..." and their continuations (deeper
# indented, beginning with "[" or "--"), each as "VERB<TAB>line".
usage="$(awk '/^  vexlorm-cli [a-z]/ {verb=$2; print verb "\t" $0; next}
  /^      +[[-]/ && verb != "" {print verb "\t" $0; next} {verb=""}' <<<"$help")"
verbs="$(cut -f1 <<<"$usage" | sort -u)"
[ -n "$verbs" ] || fail "no verbs read from vexlorm-cli --help"
options_of() { grep "^$1"$'\t' <<<"$usage" | cut -f2 | grep -oE '(^|[ [|])--?[a-z][a-z-]*' |
  sed 's/^[ [|]//' | sort -u; }
values_of() { grep "^$1"$'\t' <<<"$usage" | cut -f2 |
  grep -oE -- "$2 [a-z0-9|-]+" | cut -d' ' -f2 | tr '|' '\n' | sort -u; }
codes="$(grep -A3 '^終了コード' <<<"$help" | grep -oE '(^| )[0-9]+ ' | tr -d ' ' | sort -u)"
# The manual page's text as groff gives it, hyphens and all.
page_text() { groff -k -man -rLL=250n -rHY=0 -Tutf8 -P-c -P-b -P-u "$1" 2>/dev/null; }
for page in "$share/man/man1/vexlorm-cli.1" "$share/man/ja/man1/vexlorm-cli.1"; do
  text="$(page_text "$page")"
  for verb in $verbs; do
    grep -qE "vexlorm-cli +$verb( |$)" <<<"$text" || fail "$page does not name the verb $verb"
    for option in $(options_of "$verb"); do
      grep -qF -- "$option" <<<"$text" || fail "$page does not name $option"
      for value in $(values_of "$verb" "$option"); do
        grep -qE -- "(^|[^a-z0-9-])$value([^a-z0-9-]|$)" <<<"$text" ||
          fail "$page does not name $value of $verb $option"
      done
    done
  done
  status="$(awk '/^(EXIT STATUS|終了ステータス)/ {on=1; next} /^[^ ]/ {on=0} on' <<<"$text")"
  for code in $codes; do
    grep -qE "(^|[^0-9])$code([^0-9]|$)" <<<"$status" ||
      fail "$page does not tell exit code $code"
  done
done
editor_help="$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/vexlorm" --help)" ||
  fail "vexlorm --help failed"
for page in "$share/man/man1/vexlorm.1" "$share/man/ja/man1/vexlorm.1"; do
  text="$(page_text "$page")"
  for option in $(grep -oE '(^| |\[)--?[a-z-]*' <<<"$editor_help" | sed 's/^[ [|]//' | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "$page does not name $option"
  done
done

completion="$share/bash-completion/completions/vexlorm-cli"
bash -n "$completion" || fail "bash completion does not parse"
# What the completion offers for the words typed so far (the last one
# being completed), in a folder holding one file of every kind.
touch "$scratch/a.KZX" "$scratch/b.KZQ" "$scratch/c.QT1" "$scratch/d.csv" \
      "$scratch/e.TSV" "$scratch/f.xlsx"
offers() {
  (cd "$scratch" && bash -c 'source /usr/share/bash-completion/bash_completion
    source "$1"; shift; COMP_WORDS=(vexlorm-cli "$@"); COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}; _vexlorm_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@")
}
has() { grep -qxF -- "$2" <<<"$1" || fail "completion of '$3' does not offer $2"; }
first="$(offers "")"
for word in $verbs --help --version; do has "$first" "$word" "vexlorm-cli"; done
for verb in $verbs; do
  offered="$(offers "$verb" "-")"
  for option in $(options_of "$verb"); do
    has "$offered" "$option" "vexlorm-cli $verb -"
    for value in $(values_of "$verb" "$option"); do
      has "$(offers "$verb" "$option" "")" "$value" "vexlorm-cli $verb $option"
    done
  done
done
tables="$(offers import "")"
for file in c.QT1 d.csv e.TSV f.xlsx; do has "$tables" "$file" "vexlorm-cli import"; done

for binary in "$prefix/bin/vexlorm" "$prefix/bin/vexlorm-cli" "$prefix/bin/vexlorm-play" \
              "$prefix"/lib/vexlorm/system/*; do
  if readelf -d "$binary" | grep -qE '\((RPATH|RUNPATH)\)'; then
    fail "$binary carries a search path: $(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')"
  fi
done

for name in vexlorm-cli vexlorm-play; do
  env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$name" --version >/dev/null ||
    fail "the installed $name does not run"
done
out="$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/vexlorm" --check-install 2>&1)" ||
  fail "the installed editor: $out"
grep -qx "ヘルプファイル: $share/vexlorm/Vexlorm.hlp" <<<"$out" || fail "help file: $out"
grep -qx "3-Dモジュール: $prefix/lib/vexlorm/system/CTL3DV2.DLL" <<<"$out" || fail "3-D module: $out"
echo "The installed tree in $prefix passed every check."
