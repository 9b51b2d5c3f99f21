"""Screenshots of labels at their longest: a player at level 300 holding every balance the currency table
pays (each row won once), with gold and energy at the top of their stored ranges. For each language: the
board of level 300 (half size) and the top bar (full size, cut from the frame).

Usage: python3 scripts/longest_shots.py path/to/mervalo OUT_DIR [TAG]
writes OUT_DIR/longest_<Key>_board[_TAG].png and OUT_DIR/longest_<Key>_topbar[_TAG].png.
Needs only the standard library."""
import importlib.machinery
import importlib.util
import json
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
COUNTRIES = (("LANG_US", "America"), ("LANG_RU", "Russia"), ("LANG_SA", "SaudiArabia"), ("LANG_VN", "VietNam"))
CURRENCIES = ("USD", "JPY", "KRW", "RUB", "BRL", "THB", "PHP", "IDR", "MXI", "VND", "TRY", "EGP", "INR", "PKR",
              "BDT", "ZAR", "NGN", "COP", "ARS", "SAR", "AED", "ETB", "KES", "GHC", "RON", "PLN", "SEK", "QAR")
GOLD_MAX, SPIRIT_MAX = 1_000_000_000, 1_000_000  # src/game/data/stored_keys.h
KIND_INT, KIND_FLOAT, KIND_TEXT = 0, 1, 2
TOP_BAR_ROWS = 200  # the bar is 170 high at the canvas's top, with its shadow


def load_png_reader():
    loader = importlib.machinery.SourceFileLoader("check_shot", os.path.join(HERE, "check-shot"))
    spec = importlib.util.spec_from_loader("check_shot", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module.read_png


def write_png(path, width, height, channels, rows):
    colour = {3: 2, 4: 6}[channels]
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def float32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def richest_balances(assets):
    """Each currency's balance once every row is won, added up in single precision as the game does."""
    with open(os.path.join(assets, "JSON", "money.json")) as f:
        rows = json.load(f)
    sums = {}
    for code in CURRENCIES:
        total = 0.0
        for row in rows:
            total = float32(total + float32(float(row[code])))
        sums[code] = total
    return sums


def run(binary, data, size, country, lines):
    args = [binary, "--headless", "--script", "-", "--data-dir", data, "--seed", "7", "--date", "2026-12-23",
            "--size", size, "--country", country, "--attribution", "1"]
    out = subprocess.run(args, input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    for line in out.stdout.splitlines():
        if "error" in json.loads(line):
            raise RuntimeError(line)


def prepare(binary, data, assets, levels):
    run(binary, data, "540x960", "LANG_US", ["wait 1"])  # makes the store
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    values = [("MaxLevel", KIND_INT, levels - 1), ("LevelStar", KIND_TEXT, ",".join(["3"] * (levels - 1) + ["0"])),
              ("Gold", KIND_INT, GOLD_MAX), ("Spirit", KIND_INT, SPIRIT_MAX), ("loadingPolicyShow", KIND_INT, 1)]
    values += [("Money" + code, KIND_FLOAT, amount) for code, amount in richest_balances(assets).items()]
    db.executemany("INSERT INTO prefs(key, kind, value) VALUES(?, ?, ?) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value", values)
    db.commit()
    db.close()


def main():
    binary, out = sys.argv[1], sys.argv[2]
    tag = "_" + sys.argv[3] if len(sys.argv) > 3 else ""
    assets = os.path.join(HERE, "..", "assets")
    levels = len([n for n in os.listdir(os.path.join(assets, "JSON")) if n[:-5].isdigit()])
    read_png = load_png_reader()
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for code, key in COUNTRIES:
            play = ["wait 14", f"play {levels - 1}", "wait 1.5"]
            for size, name in (("540x960", "board"), ("1080x1920", "topbar")):
                data = os.path.join(tmp, key + name)
                prepare(binary, data, assets, levels)
                shot = os.path.join(out if name == "board" else tmp, f"longest_{key}_{name}{tag}.png")
                run(binary, data, size, code, play + [f"shot {shot}"])
                if name == "topbar":
                    width, _, channels, rows = read_png(shot)
                    write_png(os.path.join(out, os.path.basename(shot)), width, TOP_BAR_ROWS, channels,
                              rows[:TOP_BAR_ROWS])
    print(f"longest-label screenshots written to {out}")


if __name__ == "__main__":
    main()
