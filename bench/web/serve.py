#!/usr/bin/python3
"""A static server for the web benchmark: serves a folder on 127.0.0.1 as a plain web server would serve the
built page, each file gzip-encoded from the FILE.gz beside it when the browser accepts gzip, never cached.
It prints its address when it listens, and on each request's end the bytes of the body it sent.

    serve.py FOLDER [PORT]      (port 0, the default: a free one)"""
import http.server
import os
import sys
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
         ".webmanifest": "application/manifest+json", ".css": "text/css", ".txt": "text/plain"}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if path.endswith("/"):
            path += "index.html"
        local = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if not local.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(local):
            self.send_error(404)
            return
        body_file, encoding = local, None
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(local + ".gz"):
            body_file, encoding = local + ".gz", "gzip"
        with open(body_file, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(local)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        self.wfile.write(body)
        sys.stdout.write("sent %s %d\n" % (path, len(body)))
        sys.stdout.flush()

    def log_message(self, *args):
        pass


def main():
    Handler.root = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print("listening on http://127.0.0.1:%d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
