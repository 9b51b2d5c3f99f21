#!/usr/bin/env python3
"""The include check on small planted trees: each case plants a few files and names what must be reported."""

import importlib.machinery
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "check-includes")


def load_checker():
    loader = importlib.machinery.SourceFileLoader("check_includes", SCRIPT)
    spec = importlib.util.spec_from_loader("check_includes", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


checker = load_checker()

# A tree that keeps every rule: each case adds its files on top of it.
CLEAN = {
    "src/engine/scene/node.h": "#include <string>\n#include \"engine/core/geometry.h\"\n",
    "src/engine/core/geometry.h": "#include <cmath>\n",
    "src/platform/sdl/window.cpp": "#include <SDL.h>\n#include <sqlite3.h>\n#include \"engine/scene/node.h\"\n",
    "src/game/data/record.h": "#include \"engine/scene/node.h\"\n",
    "src/game/services/dialog.h": "#include \"game/data/record.h\"\n",
    "src/game/board/board_model.h": "#include <simdjson.h>\n#include \"game/services/dialog.h\"\n#include \"game/text/texts.h\"\n",
    "src/game/board/board_model.cpp": "#include \"board_model.h\"\n#include \"game/board/board_model.h\"\n",
    "src/game/text/texts.h": "#include \"game/data/record.h\"\n",
    "src/game/economy/gold.h": "#include \"game/board/board_model.h\"\n",
    "src/game/menus/menu.h": "#include \"game/bridge/host.h\"\n",
    "src/game/bridge/host.h": "",
    "src/game/shell/main.h": "#include \"game/menus/menu.h\"\n#include \"game/economy/gold.h\"\n",
    "src/game/root/scene.cpp": "#include \"game/shell/main.h\"\n",
    "src/runtime/runtime.cpp": "#include \"game/root/scene.h\"\n#include \"engine/scene/node.h\"\n#include <nlohmann/json.hpp>\n",
    "src/app/main.cpp": "#include \"app/options.h\"\n#include \"platform/sdl/window.h\"\n#include \"game/root/scene.h\"\n#include \"runtime/runtime.h\"\n",
    "src/android/entry.cpp": "#include <jni.h>\n#include \"runtime/runtime.h\"\n#include \"platform/sdl/window.h\"\n",
    "src/shell_support/services.h": "#include \"runtime/runtime.h\"\n#include \"platform/sdl/window.h\"\n",
    "src/web/shell.cpp": "#include \"shell_support/services.h\"\n#include \"runtime/runtime.h\"\n",
    "tests/runtime/runtime_test.cpp": "#include \"runtime/runtime.h\"\n#include \"game/shell/helpers.h\"\n",
    "tests/engine/scene/node_test.cpp": "#include <gtest/gtest.h>\n#include \"engine/scene/node.h\"\n#include \"fake.h\"\n",
    "tests/engine/scene/fake.h": "",
    "tests/game/board/model_test.cpp": "#include \"game/board/board_model.h\"\n#include \"../shell/helpers.h\"\n",
    "tests/game/shell/helpers.h": "",
    "tests/platform/sdl/window_test.cpp": "#include <SDL.h>\n#include \"platform/sdl/window.h\"\n",
    "tests/app/run_test.cpp": "#include \"app/options.h\"\n#include \"game/shell/helpers.h\"\n#include <curl/curl.h>\n",
    "fuzz/layout_fuzz.cpp": "#include \"fuzz_target.h\"\n#include \"game/board/board_model.h\"\n#include \"app/options.h\"\n",
    "fuzz/fuzz_target.h": "#include <cstdint>\n",
    "testing/game/doubles.h": "#include \"game/services/dialog.h\"\n#include \"engine/scene/node.h\"\n",
    "tests/game/bridge/bridge_test.cpp": "#include \"testing/game/doubles.h\"\n",
    "fuzz/bridge_fuzz.cpp": "#include \"testing/game/doubles.h\"\n#include \"game/board/board_model.h\"\n",
}

# (what the case shows, files planted over the clean tree, (file, line, words of the message) expected)
CASES = [
    ("a fuzz target uses a test's helpers", {"fuzz/host_fuzz.cpp": "#include \"game/board/board_model.h\"\n#include \"../tests/game/shell/helpers.h\"\n"},
     [("fuzz/host_fuzz.cpp", 2, "fuzz/ includes the layers of src/ and itself only")]),
    ("engine includes game", {"src/engine/scene/node.cpp": "#include <vector>\n#include \"game/board/board_model.h\"\n"},
     [("src/engine/scene/node.cpp", 2, "engine may not include game")]),
    ("engine climbs out by a relative path", {"src/engine/scene/draw.cpp": "#include \"../../platform/sdl/window.h\"\n"},
     [("src/engine/scene/draw.cpp", 1, "engine may not include platform")]),
    ("engine uses a library", {"src/engine/core/json.cpp": "#include <nlohmann/json.hpp>\n"},
     [("src/engine/core/json.cpp", 1, "standard library")]),
    ("game includes platform and app", {"src/game/board/view.cpp": "#include \"platform/sdl/window.h\"\n#include \"app/options.h\"\n"},
     [("src/game/board/view.cpp", 1, "game may not include platform"),
      ("src/game/board/view.cpp", 2, "game may not include app")]),
    ("the runtime includes the platform and a platform library",
     {"src/runtime/shell.cpp": "#include \"platform/sdl/window.h\"\n#include <SDL.h>\n#include <curl/curl.h>\n#include <sqlite3.h>\n#include <jni.h>\n#include \"app/options.h\"\n"},
     [("src/runtime/shell.cpp", 1, "runtime may not include platform"),
      ("src/runtime/shell.cpp", 2, "SDL headers belong to src/platform/"),
      ("src/runtime/shell.cpp", 3, "libcurl headers"), ("src/runtime/shell.cpp", 4, "SQLite headers"),
      ("src/runtime/shell.cpp", 5, "JNI headers"), ("src/runtime/shell.cpp", 6, "runtime may not include app")]),
    ("the phone's shell includes SDL, the desktop shell, or is included",
     {"src/android/draw.cpp": "#include <SDL.h>\n#include \"app/options.h\"\n",
      "src/runtime/phone.cpp": "#include \"android/entry.h\"\n"},
     [("src/android/draw.cpp", 1, "SDL headers belong to src/platform/"),
      ("src/android/draw.cpp", 2, "android may not include app"),
      ("src/runtime/phone.cpp", 1, "runtime may not include android")]),
    ("the shells' shared part includes a shell, or the runtime includes it",
     {"src/shell_support/fill.cpp": "#include \"runtime/runtime.h\"\n#include \"web/shell.h\"\n",
      "src/runtime/fill.cpp": "#include \"shell_support/services.h\"\n"},
     [("src/shell_support/fill.cpp", 2, "shell_support may not include web"),
      ("src/runtime/fill.cpp", 1, "runtime may not include shell_support")]),
    ("shared doubles reach past their layers, or are used where those are not linked",
     {"testing/game/window.h": "#include \"platform/sdl/window.h\"\n#include <SDL.h>\n#include \"testing/platform/fake.h\"\n",
      "testing/platform/fake.h": "",
      "testing/loose.h": "",
      "tests/engine/scene/double_test.cpp": "#include \"testing/game/doubles.h\"\n",
      "src/game/board/fake.cpp": "#include \"testing/game/doubles.h\"\n"},
     [("testing/game/window.h", 1, "testing/game includes engine and game and the doubles below them only"),
      ("testing/game/window.h", 2, "does not stand on the platform"),
      ("testing/game/window.h", 3, "testing/game includes engine and game"),
      ("testing/loose.h", 1, "one folder for the layers of a test program"),
      ("tests/engine/scene/double_test.cpp", 1, "may not use the doubles of testing/game"),
      ("src/game/board/fake.cpp", 1, "src/ may not include testing/game")]),
    ("game and platform include the runtime",
     {"src/game/root/run.cpp": "#include \"runtime/runtime.h\"\n",
      "src/platform/sdl/run.cpp": "#include \"runtime/runtime.h\"\n"},
     [("src/game/root/run.cpp", 1, "game may not include runtime"),
      ("src/platform/sdl/run.cpp", 1, "platform may not include runtime")]),
    ("a runtime test includes the platform", {"tests/runtime/window_test.cpp": "#include \"platform/sdl/window.h\"\n#include <SDL.h>\n"},
     [("tests/runtime/window_test.cpp", 1, "links engine and game and runtime only, not platform"),
      ("tests/runtime/window_test.cpp", 2, "does not link the platform")]),
    ("platform includes game", {"src/platform/sdl/audio.cpp": "#include \"game/services/dialog.h\"\n"},
     [("src/platform/sdl/audio.cpp", 1, "platform may not include game")]),
    ("SDL in game", {"src/game/board/sound.cpp": "#include <SDL.h>\n#include <SDL2/SDL_mixer.h>\n#include <SDL_image.h>\n"},
     [("src/game/board/sound.cpp", 1, "SDL headers belong to src/platform/"),
      ("src/game/board/sound.cpp", 2, "SDL headers belong to src/platform/"),
      ("src/game/board/sound.cpp", 3, "SDL headers belong to src/platform/")]),
    ("SQLite, curl and JNI outside the platform", {"src/app/store.cpp": "#include <sqlite3.h>\n#include <curl/curl.h>\n#include <jni.h>\n"},
     [("src/app/store.cpp", 1, "SQLite headers"), ("src/app/store.cpp", 2, "libcurl headers"),
      ("src/app/store.cpp", 3, "JNI headers")]),
    ("text libraries outside the platform",
     {"src/game/text/wrap.cpp": "#include <linebreak.h>\n#include <thai/thbrk.h>\n#include <fribidi.h>\n"},
     [("src/game/text/wrap.cpp", 1, "libunibreak headers"), ("src/game/text/wrap.cpp", 2, "libthai headers"),
      ("src/game/text/wrap.cpp", 3, "FriBidi headers")]),
    ("picture and sound libraries outside the platform",
     {"src/game/board/art.cpp": "#include <png.h>\n#include <vorbis/vorbisfile.h>\n"},
     [("src/game/board/art.cpp", 1, "libpng headers"), ("src/game/board/art.cpp", 2, "libvorbis headers")]),
    ("a tool's header in another program's test",
     {"tools/crashtrial/verdict.h": "", "tests/app/verdict_test.cpp": "#include \"crashtrial/verdict.h\"\n",
      "tests/tools/verdict_test.cpp": "#include \"crashtrial/verdict.h\"\n"},
     [("tests/app/verdict_test.cpp", 1, "only tests/tools may include the tools' own headers")]),
    ("same rank, other folder", {"src/game/economy/shop.cpp": "#include \"game/menus/menu.h\"\n"},
     [("src/game/economy/shop.cpp", 1, "share rank 4")]),
    ("higher rank", {"src/game/board/win.cpp": "#include \"game/board/board_model.h\"\n#include \"game/shell/main.h\"\n"},
     [("src/game/board/win.cpp", 2, "game/board (rank 3) may not include game/shell (rank 5)")]),
    ("higher rank by a relative path", {"src/game/data/load.cpp": "#include \"../services/dialog.h\"\n"},
     [("src/game/data/load.cpp", 1, "game/data (rank 0) may not include game/services (rank 1)")]),
    ("a folder with no rank", {"src/game/extras/gift.cpp": "#include \"game/data/record.h\"\n",
                               "src/game/board/gift.cpp": "#include \"game/extras/gift.h\"\n"},
     [("src/game/board/gift.cpp", 1, "src/game/extras/ has no rank"),
      ("src/game/extras/gift.cpp", 1, "src/game/extras/ has no rank")]),
    ("a game file outside every folder", {"src/game/loose.cpp": ""},
     [("src/game/loose.cpp", 1, "ranked folders")]),
    ("engine test includes game", {"tests/engine/scene/tree_test.cpp": "#include \"game/board/board_model.h\"\n"},
     [("tests/engine/scene/tree_test.cpp", 1, "test_engine links engine only, not game")]),
    ("game test includes platform and SDL", {"tests/game/board/draw_test.cpp": "#include \"platform/sdl/window.h\"\n#include <SDL.h>\n"},
     [("tests/game/board/draw_test.cpp", 1, "links engine and game only, not platform"),
      ("tests/game/board/draw_test.cpp", 2, "does not link the platform")]),
    ("platform test includes game", {"tests/platform/sdl/scene_test.cpp": "#include \"game/shell/main.h\"\n"},
     [("tests/platform/sdl/scene_test.cpp", 1, "links engine and platform only, not game")]),
    ("engine test uses a game test's helper", {"tests/engine/scene/more_test.cpp": "#include \"game/shell/helpers.h\"\n"},
     [("tests/engine/scene/more_test.cpp", 1, "helpers of tests/game")]),
    ("a test folder with no program", {"tests/misc/odd_test.cpp": ""},
     [("tests/misc/odd_test.cpp", 1, "not a test program's folder")]),
]


def plant(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class CheckIncludes(unittest.TestCase):
    def check(self, extra):
        with tempfile.TemporaryDirectory() as root:
            plant(root, CLEAN)
            plant(root, extra)
            problems, _ = checker.check(root)
        return problems

    def test_clean_tree_passes(self):
        self.assertEqual(self.check({}), [])

    def test_each_forbidden_include_is_reported_on_its_line(self):
        for name, files, expected in CASES:
            with self.subTest(name):
                problems = self.check(files)
                self.assertEqual(len(problems), len(expected), "\n".join(problems))
                for path, line, words in expected:
                    where = "%s:%d: " % (path, line)
                    self.assertTrue(any(p.startswith(where) and words in p for p in problems),
                                    "no %r at %s in:\n%s" % (words, where, "\n".join(problems)))

    def test_command_exits_1_listing_violations_and_0_on_a_clean_tree(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, CLEAN)
            clean = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            self.assertEqual((clean.returncode, clean.stdout), (0, ""), clean.stderr)
            plant(root, {"src/engine/bad.cpp": "#include \"game/board/board_model.h\"\n",
                         "src/game/economy/bad.cpp": "#include \"game/menus/menu.h\"\n"})
            dirty = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        self.assertEqual(dirty.returncode, 1)
        self.assertEqual([line.split(": ")[0] for line in dirty.stdout.splitlines()],
                         ["src/engine/bad.cpp:1", "src/game/economy/bad.cpp:1"])

    def test_architecture_doc_shows_the_same_ranks(self):
        doc = os.path.join(os.path.dirname(HERE), "docs", "ARCHITECTURE.md")
        with open(doc, encoding="utf-8") as text:
            rows = re.findall(r"^\| `([a-z_]+)/` \| (\d+) \|", text.read(), re.MULTILINE)
        self.assertEqual({folder: int(rank) for folder, rank in rows}, checker.GAME_RANKS,
                         "the table of game folders in docs/ARCHITECTURE.md and scripts/check-includes differ")


if __name__ == "__main__":
    unittest.main()
