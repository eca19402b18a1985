#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the one-file page: the template with its style and its script inline.

  inline.py template style module.wasm script... output

The module's bytes, gzip-compressed (at level 9, with no time or name in
the header, so that the same module gives the same page) as the base64
text of the constant `feumatWasm`, and
the scripts (the module's loader, then the page's own code) become one
inline script. The Content-Security-Policy
allows exactly that script and that style, by their SHA-256 hashes, and
WebAssembly; nothing may be loaded or sent.
"""
import base64
import gzip
import hashlib
import re
import sys


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def main():
    template, style, module, *scripts, output = sys.argv[1:]
    read = lambda path: open(path, encoding="utf-8").read()
    style = read(style)
    with open(module, "rb") as wasm:
        packed = gzip.compress(wasm.read(), compresslevel=9, mtime=0)
        bytes_text = 'const feumatWasm = "' + base64.b64encode(packed).decode() + '";'
    script = "\n".join([bytes_text] + [read(path) for path in scripts])
    for text in (style, script):
        if re.search(r"</(script|style)|<!--", text, re.IGNORECASE):
            sys.exit("inline.py: the text would end its inline element early")
    csp = ("default-src 'none'; script-src " + sha256(script) + " 'wasm-unsafe-eval'; style-src "
           + sha256(style) + "; base-uri 'none'; form-action 'none'")
    page = read(template).replace("@CSP@", csp).replace("@STYLE@", style).replace("@SCRIPT@", script)
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write(page)


if __name__ == "__main__":
    main()
