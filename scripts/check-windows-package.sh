#!/usr/bin/env bash
# Checks a Windows package as a modder meets it: the programs and the sample
# game are there, and README-Windows.txt, the file to read first, has CR LF
# line ends throughout (Notepad shows it as lines), says what Windows it
# needs, and holds no Linux paths or commands (build/bin, ~/, bash).
# Usage: check-windows-package.sh ZIP
set -euo pipefail
zip=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
folder=$work/vantrel
problems=()
for file in vantrel.exe vantrel-ipl.exe map.BMP README-Windows.txt README.md sample-game/gta-vc.exe \
            sample-game/data/maps/paths.ipl; do
  [ -f "$folder/$file" ] || problems+=("vantrel/$file is missing")
done
readme=$folder/README-Windows.txt
if [ -f "$readme" ]; then
  # Every line ends in CR LF, and no CR stands anywhere else.
  [ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || problems+=("README-Windows.txt has lines without CR LF")
  [ "$(tr -cd '\r' <"$readme" | wc -c)" -le "$(wc -l <"$readme")" ] || problems+=("README-Windows.txt has a CR within a line")
  [ -z "$(tail -c 1 "$readme")" ] || problems+=("README-Windows.txt does not end with a line break")
  if grep -nE 'build/|build-windows|~/|\.local/share|/usr/|/tmp/|\bbash\b|\bsudo\b|apt-get|\.sh\b' "$readme" >"$work/linux"; then
    problems+=("README-Windows.txt holds Linux paths or commands: $(tr -d '\r' <"$work/linux" | tr '\n' ' ')")
  fi
  for needed in 'Windows 10 version 1703' 'vantrel-ipl.exe' 'gta-vc.exe' 'paths.ipl.bak' 'recovery'; do
    grep -qF "$needed" "$readme" || problems+=("README-Windows.txt does not say \"$needed\"")
  done
fi
if [ ${#problems[@]} -gt 0 ]; then
  for problem in "${problems[@]}"; do echo "$1: $problem" >&2; done
  exit 1
fi
echo "$1: the package is whole and its README-Windows.txt reads on Windows"
