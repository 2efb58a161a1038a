#!/usr/bin/env python3
"""Serves the browser build's site (scripts/web --serve): python3 web_serve.py SITE HOST PORT.

The wasm and the manifest go out with their own types (a browser compiles wasm as it streams in
only with application/wasm), and the service worker is never cached, so a new version of the
game is seen at the next visit.
"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        if path.endswith("/sw.js"):
            self.send_header("Cache-Control", "no-cache, no-store, must-revalidate")
        else:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: web_serve.py SITE HOST PORT")
    site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    print(f"web: serving {site} at http://{host}:{port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
