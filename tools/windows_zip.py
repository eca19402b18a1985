#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Packs the Windows zip: feumat.exe stripped, the browser page feumat.html
beside it, the README for Windows, the LICENSE, and both manual pages as
HTML (Windows has no man).

  tools/windows_zip.py OUT.zip STRIP feumat.exe feumat.html doc/zip/README.md LICENSE feumat.1 feumat.de.1

The zip is reproducible: the entries in a fixed order, each with the same
date and permissions and no extra fields, so the same sources give the
same bytes whatever the directory, time, user or umask of the build.
"""
import calendar
import html
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

DATE = (2026, 12, 18, 0, 0, 0)  # the release date of version 0.1
HEADING = re.compile(r'<h1 class="Sh"(?: id="[^"]*")?>(?:<a class="permalink" href="#[^"]*">)?(.*?)(?:</a>)?</h1>',
                     re.DOTALL)
UMLAUTS = {"Ä": "AE", "Ö": "OE", "Ü": "UE", "ß": "SS"}


def manual(page):
    """A manual page as HTML. mandoc makes a heading's anchor from its ASCII
    letters alone: none for ÜBERSICHT, "EINSCHR" for EINSCHRÄNKUNGEN. Every
    heading gets its whole name, umlauts written as two letters."""
    text = subprocess.run(["mandoc", "-T", "html", page], check=True, capture_output=True, text=True).stdout

    def anchored(match):
        name = "".join(UMLAUTS.get(c, c) for c in html.unescape(match.group(1)))
        anchor = re.sub(r"\s+", "_", name.strip())
        return f'<h1 class="Sh" id="{anchor}"><a class="permalink" href="#{anchor}">{match.group(1)}</a></h1>'
    return HEADING.sub(anchored, text).encode()


def main():
    out, strip, exe, page, readme, licence, man_en, man_de = sys.argv[1:]
    with tempfile.TemporaryDirectory() as tmp:
        stripped = pathlib.Path(tmp) / "feumat.exe"
        # strip writes the time into the PE header, unless SOURCE_DATE_EPOCH gives one.
        epoch = str(calendar.timegm(DATE + (0, 0, 0)))
        subprocess.run([strip, "-o", str(stripped), exe], check=True,
                       env=dict(os.environ, SOURCE_DATE_EPOCH=epoch))
        entries = [
            ("feumat.exe", stripped.read_bytes()),
            ("feumat.html", pathlib.Path(page).read_bytes()),
            ("README.md", pathlib.Path(readme).read_bytes()),
            ("LICENSE", pathlib.Path(licence).read_bytes()),
            ("feumat.1.html", manual(man_en)),
            ("feumat.de.1.html", manual(man_de)),
        ]
    with zipfile.ZipFile(out, "w") as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o100644 << 16  # a regular file, rw-r--r--
            info.create_system = 3  # Unix, so that the permissions above count
            archive.writestr(info, data, compresslevel=9)


if __name__ == "__main__":
    main()
