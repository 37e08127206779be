#!/usr/bin/env python3
"""scripts/check-include-cycles over small trees of its own: it finds a cycle between folders,
however the includes are spelt, names the includes that make it, and passes a tree without one."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-include-cycles"

# Three folders round one cycle, as the resolver, the login manager and the backend client were.
ROUND_THREE = {
    "Zerezozu/Domain/Managers/Resolver.cpp": '#include "Zerezozu/Domain/Services/Login/Manager.h"\n',
    "Zerezozu/Domain/Services/Login/Manager.h": "",
    "Zerezozu/Domain/Services/Login/Manager.cpp": '#include "Zerezozu/Domain/Services/Service.h"\n',
    "Zerezozu/Domain/Services/Service.h": "",
    "Zerezozu/Domain/Services/Service.cpp": '#include "Zerezozu/Domain/Managers/Resolver.h"\n',
    "Zerezozu/Domain/Managers/Resolver.h": "",
}

# Includes that make no edge back: a header beside the file, a generated or system header the
# tree lacks, an include in a comment, a tree the check does not read.
ONE_WAY = {
    "Zerezozu/Domain/Utilities/Log.h": '#include <string>\n#include "Generated.inc"\n',
    "Zerezozu/Domain/Utilities/Log.cpp": '#include "Log.h"\n// #include "Zerezozu/Domain/Store/Store.h"\n',
    "Zerezozu/Domain/Store/Store.h": '#include "Zerezozu/Domain/Utilities/Log.h"\n',
    "tests/Zerezozu/Domain/Utilities/LogTests.cpp": '#include "Zerezozu/Domain/Store/Store.h"\n',
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        result = subprocess.run([sys.executable, str(SCRIPT), "--root", root],
                                capture_output=True, text=True, check=False)
    return result.returncode, result.stdout.splitlines()


class CheckIncludeCyclesTest(unittest.TestCase):
    def test_a_cycle_fails_with_its_folders_and_the_includes_that_make_it(self):
        cases = [
            ("three folders", ROUND_THREE, [
                "Include cycle among 3 folders: Zerezozu/Domain/Managers -> Zerezozu/Domain/Services/Login -> "
                "Zerezozu/Domain/Services -> Zerezozu/Domain/Managers",
                "    Zerezozu/Domain/Managers/Resolver.cpp -> Zerezozu/Domain/Services/Login/Manager.h",
                "    Zerezozu/Domain/Services/Service.cpp -> Zerezozu/Domain/Managers/Resolver.h",
                "    Zerezozu/Domain/Services/Login/Manager.cpp -> Zerezozu/Domain/Services/Service.h",
            ]),
            # Found beside the including file, through "..", as from the root.
            ("a relative include", {
                **ONE_WAY, "Zerezozu/Domain/Utilities/Log.cpp": '#include "../Store/Store.h"\n'}, [
                "Include cycle among 2 folders: Zerezozu/Domain/Store -> Zerezozu/Domain/Utilities -> "
                "Zerezozu/Domain/Store",
                "    Zerezozu/Domain/Store/Store.h -> Zerezozu/Domain/Utilities/Log.h",
                "    Zerezozu/Domain/Utilities/Log.cpp -> Zerezozu/Domain/Store/Store.h",
            ]),
        ]
        for name, files, lines in cases:
            with self.subTest(name):
                status, output = run(files)
                self.assertEqual(status, 1, output)
                self.assertEqual(output[:-1], lines)
                self.assertEqual(output[-1],
                                 "check-include-cycles: 1 include cycle(s) among the folders")

    def test_a_tree_without_a_cycle_passes(self):
        broken = {**ROUND_THREE, "Zerezozu/Domain/Managers/Resolver.cpp": ""}
        for name, files in [("the cycle broken", broken), ("includes one way", ONE_WAY)]:
            with self.subTest(name):
                status, output = run(files)
                self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
