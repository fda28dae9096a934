#!/usr/bin/env python3
"""A stand-in more-games server on 127.0.0.1 for looking at the more-games window.

Serves the game count, a list of six sister apps in four groups, a flat PNG icon per game and
the install report, on the paths the program asks for. Point the program at it with the
settings "servers.moreGames", "servers.icons" and "servers.report" (the desktop default,
http://127.0.0.1:8710, is this server's default port):

    python3 tools/uipreview/moregame_server.py [PORT]

It stops by itself after ten minutes.
"""

import json
import struct
import sys
import threading
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

GAMES = [
    (101, "org.example.bubblepop", "Bubble Pop", 1, "#FF5D73", "circle"),
    (102, "org.example.sudoku", "Sudoku Daily", 2, "#3FA2F7", "grid"),
    (103, "org.example.solitaire", "Solitaire", 3, "#2ED47A", "card"),
    (104, "org.example.mahjong", "Mahjong Tiles", 4, "#9B6BFF", "tile"),
    (105, "org.example.bubblemania", "Bubble Mania", 1, "#FFB627", "circle"),
    (106, "org.example.wordfind", "Word Find", 5, "#E8620C", "grid"),
]


def png(size, face, shape):
    """A flat rounded-square icon with a white shape, as PNG bytes."""
    r, g, b = (int(face[i:i + 2], 16) for i in (1, 3, 5))
    rows = []
    rad = size * 0.22
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            # Rounded square mask.
            dx = max(rad - x, 0, x - (size - 1 - rad))
            dy = max(rad - y, 0, y - (size - 1 - rad))
            inside = dx * dx + dy * dy <= rad * rad
            px = (0, 0, 0, 0)
            if inside:
                px = (r, g, b, 255)
                u, v = x / size, y / size
                white = False
                if shape == "circle":
                    white = (u - 0.5) ** 2 + (v - 0.5) ** 2 < 0.09
                elif shape == "grid":
                    white = 0.2 < u < 0.8 and 0.2 < v < 0.8 and (int(u * 10) % 2 == 0 or int(v * 10) % 2 == 0)
                elif shape == "card":
                    white = 0.28 < u < 0.72 and 0.18 < v < 0.82
                elif shape == "tile":
                    white = (0.2 < u < 0.48 or 0.52 < u < 0.8) and 0.25 < v < 0.75
                if white:
                    px = (255, 255, 255, 255)
            row += bytes(px)
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


ICONS = {f"/icon/{gid}_s.png": png(128, face, shape) for gid, _, _, _, face, shape in GAMES}
LIST = json.dumps([{"id": gid, "pkg_name": pkg, "name": name, "game_type": 1, "game_group": group, "version": 1}
                   for gid, pkg, name, group, _, _ in GAMES]).encode()


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/index.php/api/more_game/GetGameCount":
            self.answer(str(len(GAMES)).encode(), "text/plain")
        elif path == "/index.php/api/more_game":
            self.answer(LIST, "application/json")
        elif path in ICONS:
            self.answer(ICONS[path], "image/png")
        elif path == "/index.php/api/matrix_game/index":
            self.answer(b"Ok", "text/plain")
        else:
            self.send_error(404)

    def answer(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8710
    server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
    threading.Timer(600, server.shutdown).start()
    print(f"more-games stand-in on http://127.0.0.1:{port}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
