#!/bin/sh
# Fails when a top-level folder of the checkout is not named in the README's
# "Where things are" map (as `folder/`).
root=${1:-.}
map=$(sed -n '/^## Where things are/,/^## /p' "$root/README.md")
[ -n "$map" ] || { echo "README.md has no 'Where things are' section"; exit 1; }
missing=0
for dir in "$root"/*/; do
  name=$(basename "$dir")
  case "$name" in build*) continue ;; esac
  if ! printf '%s\n' "$map" | grep -qF "\`$name/\`"; then
    echo "README.md's map does not name the folder $name/"
    missing=1
  fi
done
exit $missing
