#!/usr/bin/env python3
"""The README's exercises against their checks and their reference solutions.

  exercises.py readme SOURCE CHECKER...   the README's exercises, exercises/expected.txt, the
                                          solutions and the check programs name the same
                                          exercises, and every value a check measures is the
                                          one its exercise quotes
  exercises.py scratch SOURCE SCRATCH     a copy of the checkout with a configured build
  exercises.py stage N SOURCE SCRATCH     in that copy, for each exercise of stage N:
                                          scripts/check.sh says "not yet" on the lesson's
                                          code, "done" with the solution, "not yet" with the
                                          reason each wrong attempt names, and changes no
                                          file outside build/
  exercises.py command SOURCE SCRATCH     in that copy, what scripts/check.sh says for a
                                          stage, for all exercises, for a stage that does not
                                          build and for a name that is no exercise
"""
import hashlib
import os
import pathlib
import pty
import re
import shutil
import subprocess
import sys

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def blocks(source):
    """The exercises of exercises/expected.txt: {"3.2": {"typed": "0, 0, 255", ...}}."""
    found, current = {}, None
    for line in (source / "exercises" / "expected.txt").read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            current = found.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key.strip()] = value.strip()
    return found


def readme_exercises(source):
    """The README's exercises by number, each as its text on one line."""
    exercises, stage, inside, number = {}, None, False, None
    for line in (source / "README.md").read_text(encoding="utf-8").splitlines():
        heading = re.match(r"### Stage (\d+):", line)
        if heading:
            stage, inside, number = heading.group(1), False, None
            continue
        if line.startswith("#"):
            stage, inside = None, False
            continue
        if stage is not None and line.startswith("**Exercises.**"):
            inside = True
            continue
        if not inside:
            continue
        item = re.match(r"(\d+)\. (.*)", line)
        if item:
            number = f"{stage}.{item.group(1)}"
            exercises[number] = item.group(2)
        elif line.startswith("   ") and number:
            exercises[number] += " " + line.strip()
        elif line.strip():
            number = None
    return exercises


def attempts(source, number):
    """The wrong attempts at an exercise: exercises/attempts/NUMBER-WHAT.patch."""
    return sorted((source / "exercises" / "attempts").glob(f"{number}-*.patch"))


def refusal(patch):
    """What the check must say of a wrong attempt: its line "Refused with: ..." above the diff."""
    found = re.search(r"^Refused with: (.+)$", patch.read_text(encoding="utf-8"), re.M)
    return found.group(1).strip() if found else None


def patch_files(patch):
    return re.findall(r"^\+\+\+ b/(\S+)", patch.read_text(encoding="utf-8"), re.M)


def check_readme(source, checkers):
    expected = blocks(source)
    readme = readme_exercises(source)
    if sorted(readme) != sorted(expected):
        fail(f"the README has exercises {sorted(readme)}, "
             f"exercises/expected.txt {sorted(expected)}")
    for number, values in sorted(expected.items()):
        text = readme.get(number, "")
        command = f"`scripts/check.sh {number}`"
        if command not in text:
            fail(f"exercise {number} in the README does not show its command {command}")
        for key, value in values.items():
            if value not in text:
                fail(f"exercise {number}: the check measures {key} = {value!r}, which the "
                     f"README's text does not say: {text!r}")
        stage = number.split(".")[0]
        solution = source / "exercises" / "solutions" / f"{number}.patch"
        patches = [solution] + attempts(source, number)
        if len(patches) < 4:
            fail(f"exercise {number} has {len(patches) - 1} wrong attempts; "
                 "a class finds at least 3")
        for patch in patches:
            if not patch.exists():
                fail(f"exercise {number} has no {patch.relative_to(source)}")
                continue
            touched = patch_files(patch)
            if not touched or any(not f.startswith(f"stage{stage}/") for f in touched):
                fail(f"{patch.relative_to(source)} changes {touched}, "
                     f"not only stage {stage}'s files")
        for patch in attempts(source, number):
            if not refusal(patch):
                fail(f"{patch.relative_to(source)} names no reason (a line 'Refused with: ...')")
    for extra in sorted((source / "exercises").glob("*/*.patch")):
        if extra.stem.split("-")[0] not in expected:
            fail(f"{extra.relative_to(source)} belongs to no exercise")
    # Each check program knows exactly its stage's exercises.
    for checker in checkers:
        stage = re.search(r"(\d+)(\.exe)?$", checker).group(1)
        listed = subprocess.run([checker, "--list"], capture_output=True, text=True,
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout.split()
        wanted = sorted(n for n in expected if n.split(".")[0] == stage)
        if sorted(listed) != wanted:
            fail(f"the check of stage {stage} knows {listed}, exercises/expected.txt {wanted}")
    # Each stage's exercise section ends with the command that checks them all.
    text = (source / "README.md").read_text(encoding="utf-8")
    for stage in sorted({n.split(".")[0] for n in expected}):
        if f"`scripts/check.sh {stage}`" not in text:
            fail(f"the README does not show `scripts/check.sh {stage}`")


def checkout_files(source):
    """The files of the checkout as git tracks them, as they are in the work tree. Where the
    source is no git work tree of its own (a source tarball), every file but those of .git and
    of the folders that hold a CMakeCache.txt, whatever the folders are called."""
    top = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True) if shutil.which("git") else None
    if top and top.returncode == 0 and pathlib.Path(top.stdout.strip()) == source.resolve():
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z"], capture_output=True,
                                check=True).stdout
        return [pathlib.Path(os.fsdecode(name)) for name in listed.split(b"\0") if name]
    files = []
    for folder, folders, names in os.walk(source):
        folders[:] = [f for f in folders if f != ".git"
                      and not os.path.exists(os.path.join(folder, f, "CMakeCache.txt"))]
        files += [pathlib.Path(folder, n).relative_to(source) for n in names]
    return files


def make_scratch(source, scratch):
    if scratch.exists():
        shutil.rmtree(scratch)
    for name in checkout_files(source):
        # A tracked file deleted from the work tree and not yet from git is left out.
        if not os.path.lexists(source / name):
            continue
        (scratch / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source / name, scratch / name, follow_symlinks=False)
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    run(["cmake", "-S", scratch, "-B", scratch / "build", *generator,
         "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DBUILD_TESTING=OFF"], check=True)
    # Other builds share the machine: half of its cores unless told.
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(max(1, (os.cpu_count() or 2) // 2))
    run(["cmake", "--build", scratch / "build", "--parallel", jobs,
         "--target", *[f"lorvan-check{s}" for s in range(5)]], check=True)


def run(command, check=False, **kwargs):
    done = subprocess.run([str(c) for c in command], capture_output=True, text=True, **kwargs)
    if check and done.returncode != 0:
        print(done.stdout, done.stderr, sep="\n")
        raise SystemExit(f"{command[0]} failed")
    return done


def tree_digest(scratch):
    """What the student owns: every file outside build/."""
    digest = hashlib.sha256()
    for path in sorted(scratch.rglob("*")):
        relative = path.relative_to(scratch)
        if relative.parts[0] == "build" or not path.is_file():
            continue
        digest.update(str(relative).encode() + b"\0" + path.read_bytes())
    return digest.hexdigest()


def restore(source, scratch, stage):
    """Puts back the lesson's files of the stage that a patch changed, and only those: each
    rebuild of a window module costs seconds. A file put back is newer than what was built from
    its patched text, so the build takes it up again."""
    lesson, copy = source / f"stage{stage}", scratch / f"stage{stage}"
    for path in sorted(copy.rglob("*")):
        original = lesson / path.relative_to(copy)
        if path.is_file() and not original.exists():
            path.unlink()
    for original in sorted(lesson.rglob("*")):
        path = copy / original.relative_to(lesson)
        if original.is_file() and (not path.exists() or path.read_bytes() != original.read_bytes()):
            path.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(original, path)


def apply(scratch, patch):
    done = run(["patch", "-p1", "--fuzz=2", "--no-backup-if-mismatch", "-i", patch],
               cwd=scratch)
    if done.returncode != 0:
        fail(f"{patch.name} does not apply: {done.stdout}{done.stderr}")
        return False
    return True


def verify(scratch, number, variant, want_done, build_failure_expected, reason=None):
    before = tree_digest(scratch)
    done = run([scratch / "scripts" / "check.sh", number], cwd=scratch,
               env={k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")},
               stdin=subprocess.DEVNULL)
    said = done.stdout.strip()
    print(f"{variant:>24} {said}", flush=True)
    if want_done:
        if done.returncode != 0 or said != f"{number} done":
            fail(f"{number} with its {variant}: {said!r} (status {done.returncode}) {done.stderr}")
    elif done.returncode != 1 or not said.startswith(f"{number} not yet: "):
        fail(f"{number} with its {variant}: {said!r} (status {done.returncode}) {done.stderr}")
    elif reason and reason not in said:
        fail(f"{number} with its {variant}: {said!r}; it must say why: {reason!r}")
    elif "see build/exercises/check/run" in said and not (
            scratch / "build" / "exercises" / "check" / f"run{number}.log").exists():
        fail(f"{number} with its {variant}: {said!r}, but there is no run{number}.log")
    elif "does not build" in said and not build_failure_expected:
        # Not yet for the wrong reason: the variant is to be judged by what its windows do.
        fail(f"{number} with its {variant} does not build: {said!r}")
    elif "does not build" in said and not re.search(r": error: ", said):
        fail(f"{number} with its {variant}: the build failure comes without the compiler's error: "
             f"{said!r}")
    if tree_digest(scratch) != before:
        fail(f"scripts/check.sh {number} changed files outside build/")


def check_stage(source, scratch, stage):
    if not (scratch / "build" / "CMakeCache.txt").exists():
        make_scratch(source, scratch)
    expected = blocks(source)
    numbers = sorted((n for n in expected if n.split(".")[0] == stage),
                     key=lambda n: int(n.split(".")[1]))
    restore(source, scratch, stage)
    # The lesson first, for all exercises at once: one build.
    for number in numbers:
        verify(scratch, number, "lesson", False, False)
    for number in numbers:
        restore(source, scratch, stage)
        if apply(scratch, source / "exercises" / "solutions" / f"{number}.patch"):
            verify(scratch, number, "solution", True, "error" in expected[number])
        for patch in attempts(source, number):
            restore(source, scratch, stage)
            if apply(scratch, patch):
                verify(scratch, number, patch.stem.split("-", 1)[1], False,
                       "error" in expected[number], refusal(patch))
    restore(source, scratch, stage)


def check_command(source, scratch):
    if not (scratch / "build" / "CMakeCache.txt").exists():
        make_scratch(source, scratch)
    expected = blocks(source)
    check = scratch / "scripts" / "check.sh"
    for stage in range(5):
        restore(source, scratch, stage)

    done = run([check, "--all"], cwd=scratch, stdin=subprocess.DEVNULL)
    lines = done.stdout.strip().splitlines()
    rows = {line.split()[0]: line.split(None, 1)[1] for line in lines[1:-1]}
    if (done.returncode != 1 or lines[:1] != ["Exercise  Result"]
            or sorted(rows) != sorted(expected)
            or any(not r.startswith("not yet: ") for r in rows.values())
            or lines[-1] != f"0 of {len(expected)} done"):
        fail(f"check.sh --all on the lesson's code said (status {done.returncode}):\n{done.stdout}")

    # The README's example of a "not yet" is what the check says.
    readme = " ".join((source / "README.md").read_text(encoding="utf-8").split())
    examples = re.findall(r"it says `(\d+\.\d+) (not yet: [^`]+)`", readme)
    if not examples:
        fail("the README shows no example of what check.sh says")
    for number, verdict in examples:
        if rows.get(number) != verdict:
            fail(f"the README quotes {number} {verdict!r}; check.sh says {rows.get(number)!r}")

    done = run([check, "3"], cwd=scratch, stdin=subprocess.DEVNULL)
    said = [line.split(" ", 1)[0] for line in done.stdout.strip().splitlines()]
    if done.returncode != 1 or said != sorted(n for n in expected if n.startswith("3.")):
        fail(f"check.sh 3 said (status {done.returncode}):\n{done.stdout}")

    for wrong in ("3.9", "9", "3.x"):
        done = run([check, wrong], cwd=scratch, stdin=subprocess.DEVNULL)
        if done.returncode != 2 or done.stdout:
            fail(f"check.sh {wrong} gave status {done.returncode}: {done.stdout}{done.stderr}")

    # While it builds it says so on one updating line, with the jobs it runs and how far it is.
    (scratch / "stage0" / "uForm.cpp").touch()
    said = on_terminal([check, "0.1"], scratch, dict(os.environ, CMAKE_BUILD_PARALLEL_LEVEL="1"))
    if not re.search(r"\r\x1b\[Kbuilding stage 0 \(1 job\) … \d+/\d+", said) or \
            "0.1 not yet: " not in said:
        fail(f"check.sh 0.1 after a change on a terminal said: {said!r}")

    # A build failure: done for the exercise that asks for it, the compiler's first error for
    # the others; and a stage done completely gives status 0.
    for number, values in expected.items():
        if "error" not in values:
            continue
        stage = number.split(".")[0]
        if apply(scratch, source / "exercises" / "solutions" / f"{number}.patch"):
            done = run([check, stage], cwd=scratch, stdin=subprocess.DEVNULL)
            for line in done.stdout.strip().splitlines():
                exercise, verdict = line.split(" ", 1)
                if exercise == number:
                    ok = verdict == "done"
                else:
                    ok = re.match(rf"not yet: stage {stage} does not build: stage{stage}/\S+: "
                                  r"error: ", verdict)
                if not ok:
                    fail(f"check.sh {stage} with the solution of {number} said: {line}")
            if done.returncode != 1:
                fail(f"check.sh {stage} with the solution of {number}: status {done.returncode}")
        restore(source, scratch, stage)


def on_terminal(command, cwd, env):
    """What a command writes to a terminal: standard output and error on one pseudo-terminal."""
    leader, follower = pty.openpty()
    process = subprocess.Popen([str(c) for c in command], cwd=cwd, env=env,
                               stdin=subprocess.DEVNULL, stdout=follower, stderr=follower)
    os.close(follower)
    written = b""
    while True:
        try:
            chunk = os.read(leader, 4096)
        except OSError:
            break
        if not chunk:
            break
        written += chunk
    process.wait()
    os.close(leader)
    return written.decode("utf-8", "replace")


def main(args):
    args = [str(pathlib.Path(a).resolve()) if "/" in a else a for a in args]
    if args[:1] == ["readme"] and len(args) >= 2:
        check_readme(pathlib.Path(args[1]), args[2:])
    elif args[:1] == ["scratch"] and len(args) == 3:
        make_scratch(pathlib.Path(args[1]), pathlib.Path(args[2]))
    elif args[:1] == ["command"] and len(args) == 3:
        check_command(pathlib.Path(args[1]), pathlib.Path(args[2]))
    elif args[:1] == ["stage"] and len(args) == 4:
        check_stage(pathlib.Path(args[2]), pathlib.Path(args[3]), args[1])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
