#!/usr/bin/env python3
"""check-reuse.py SOURCE SCRATCH: `reuse lint` on the files of SOURCE that git tracks, copied
into SCRATCH, so that it reads no build folder, whatever its name, and nothing that other tests
write meanwhile. A reuse older than 4 does not read REUSE.toml: it gets the same
annotations as a .reuse/dep5 file. Exits 77, which the test takes as skipped, without reuse."""
import os
import pathlib
import re
import shutil
import subprocess
import sys

source, scratch = map(pathlib.Path, sys.argv[1:3])
if not shutil.which("reuse"):
    print("reuse is not installed")
    sys.exit(77)

top = subprocess.run(["git", "-C", str(source), "rev-parse", "--show-toplevel"],
                     capture_output=True, text=True) if shutil.which("git") else None
if top and top.returncode == 0 and pathlib.Path(top.stdout.strip()) == source.resolve():
    listed = subprocess.run(["git", "-C", str(source), "ls-files", "-z"],
                            check=True, capture_output=True).stdout
    files = [pathlib.Path(name) for name in listed.decode().split("\0") if name]
else:  # an unpacked source package: all but .git and the folders that hold a CMakeCache.txt
    files = []
    for folder, folders, names in os.walk(source):
        folders[:] = [f for f in folders if f != ".git"
                      and not os.path.exists(os.path.join(folder, f, "CMakeCache.txt"))]
        files += [pathlib.Path(folder, n).relative_to(source) for n in names]

shutil.rmtree(scratch, ignore_errors=True)
for name in files:
    if (source / name).is_file():  # not deleted from the work tree
        (scratch / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source / name, scratch / name)

version = subprocess.run(["reuse", "--version"], capture_output=True, text=True).stdout
major = int(re.search(r"(\d+)\.", version).group(1))
if major < 4:
    dep5 = subprocess.run([sys.executable, str(source / "scripts/debian-files.py"), "--dep5"],
                          check=True, capture_output=True, text=True).stdout
    (scratch / ".reuse").mkdir(exist_ok=True)
    (scratch / ".reuse/dep5").write_text(dep5, encoding="utf-8")

sys.exit(subprocess.run(["reuse", "--root", str(scratch), "lint"]).returncode)
