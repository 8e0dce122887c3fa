#!/usr/bin/env bash
# lint.sh shellcheck|flake8 SOURCE: runs the linter on every file of its language that git
# tracks in SOURCE, so that a new script is linted as soon as it is added: shell scripts (*.sh
# and files that start with a shell's #! line) through shellcheck, Python files (*.py and files
# that start with python's #! line) through flake8. The settings are SOURCE's .shellcheckrc and
# .flake8. Exits 77, which the test takes as skipped, where the linter is missing or SOURCE is
# no git work tree of its own (an unpacked source package).
set -euo pipefail
tool="$1"
source="$(realpath "$2")"
case "$tool" in
shellcheck)
    extension="sh"
    interpreter='^#!(/usr)?/bin/(env )?(ba|da)?sh( |$)'
    ;;
flake8)
    extension="py"
    interpreter='^#!(/usr)?/bin/(env )?python3?( |$)'
    ;;
*)
    echo "usage: $0 shellcheck|flake8 SOURCE" >&2
    exit 2
    ;;
esac
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed"
    exit 77
fi
if [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)" != "$source" ]; then
    echo "$source is no git work tree of its own"
    exit 77
fi

cd "$source"
files=()
while IFS= read -r -d '' file; do
    # A tracked file deleted from the work tree and not yet from git is left out.
    [ -f "$file" ] || continue
    if [[ "$file" == *."$extension" ]]; then
        files+=("$file")
    elif [[ "${file##*/}" != *.* ]] && head -n 1 "$file" | grep -qE "$interpreter"; then
        files+=("$file")
    fi
done < <(git ls-files -z)
if [ ${#files[@]} -eq 0 ]; then
    echo "git tracks no file for $tool"
    exit 1
fi
echo "$tool: ${files[*]}"
"$tool" "${files[@]}"
