#!/usr/bin/env bash
# Checks every C and C++ file git knows against .clang-format without changing any: prints each file
# that clang-format would change and fails when there is one (exit 1; 2 when it cannot check at all).
set -uo pipefail

if ! command -v clang-format >/dev/null; then
    echo "format-check: clang-format is missing (make deps installs it)" >&2
    exit 2
fi
root=$(git rev-parse --show-toplevel) || exit 2
cd "$root" || exit 2

differing=0
# NUL-separated names: no file name can split or pass for an option.
while IFS= read -r -d '' file; do
    if ! clang-format --style=file -- "$file" | cmp -s -- - "$file"; then
        echo "$file"
        differing=$((differing + 1))
    fi
done < <(git ls-files -z -- '*.c' '*.cpp' '*.h' '*.hpp')

if [ "$differing" -gt 0 ]; then
    echo "format-check: $differing file(s) differ from .clang-format (clang-format -i FILE reformats one)" >&2
    exit 1
fi
