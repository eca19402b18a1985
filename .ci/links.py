#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every relative link and image of the given Markdown files names a file
that exists, relative to the file that links to it.

  .ci/links.py README.md doc/*.md
"""
import pathlib
import re
import sys

LINK = re.compile(r"\]\(([^)\s]+)\)")  # [text](target) and ![alt](target)
broken = []
count = 0
for name in sys.argv[1:]:
    page = pathlib.Path(name)
    for target in LINK.findall(page.read_text(encoding="utf-8")):
        if re.match(r"[a-z]+:", target) or target.startswith("#"):
            continue  # a web address, or an anchor of the page itself
        count += 1
        if not (page.parent / target.split("#")[0]).exists():
            broken.append(f"{page}: {target}")
print(f"links: {count} relative links and images in {len(sys.argv) - 1} files, {len(broken)} broken")
print("\n".join(broken))
sys.exit(1 if broken else 0)
