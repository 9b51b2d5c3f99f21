"""Plays the game headless through the scripted mode and writes screenshots: menus, the level select, a board
mid-level and a dialog, in portrait and in a landscape window. A small driver reads `state` and picks tiles."""
import json
import os
import subprocess
import sys
import tempfile


class Game:
    def __init__(self, binary, data, size):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--script", "-", "--data-dir", data, "--seed", "7",
             "--date", "2026-12-23", "--size", size],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if "error" in answer:
            raise RuntimeError(f"{line}: {answer['error']}")
        return answer

    def state(self):
        return self.send("state")

    def pick(self, prefer_pairs=True):
        """Takes a free tile, preferring pictures already in the tray, like a careful player."""
        s = self.state()
        free = [t for t in s["tiles"] if not t["locked"]]
        if not free:
            return False
        tray = s["tray"]
        free.sort(key=lambda t: (-(tray.count(t["picture"])) if prefer_pairs else 0, t["layer"], t["id"]))
        self.send(f"tile {free[0]['id']}")
        self.send("wait 0.5")
        return True

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def main():
    binary, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        for size, suffix in (("1080x1920", ""), ("1920x1080", "_landscape")):
            game = Game(binary, os.path.join(data, "run" + suffix), size)
            game.send("wait 3")
            game.send(f"shot {out}/loading{suffix}.png")
            game.send("wait 9")
            game.send(f"shot {out}/main_menu{suffix}.png")
            game.send("tap Canvas/UIMain/UI/btn_level")
            game.send("wait 0.5")
            game.send(f"shot {out}/level_select{suffix}.png")
            game.send("key back")

            # Level 1 played to its win dialog.
            game.send("play 0")
            game.send("wait 1")
            while game.state()["dialog"] == "" and game.pick():
                pass
            game.send("wait 3.5")  # past the interstitial the reward dialog asks for
            game.send(f"shot {out}/win_dialog{suffix}.png")

            # A deeper level, a few careful moves in.
            game.send("tap Canvas/Tips/TipsResult/btn_next")
            game.send("wait 1")
            game.send("play 24")
            game.send("wait 1")
            for _ in range(8):
                game.pick()
            game.send(f"shot {out}/board{suffix}.png")
            game.close()
    print(f"screenshots written to {out}")


if __name__ == "__main__":
    main()
