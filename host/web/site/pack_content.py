#!/usr/bin/env python3
"""Packs the content folder into the page's data file, each distinct file once.

  pack_content.py FILE_PACKAGER CONTENT_DIR STAGE_DIR OUT_DATA OUT_JS

Files with the same bytes (one font under two names) go into the package once; the
loader gets a list of the other names, and pre.js copies them in memory before the game
starts, so the game sees the folder as it is. Saves the players' download, not the game's
memory.
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys


def main():
    packager, content, stage, out_data, out_js = sys.argv[1:6]
    if os.path.isdir(stage):
        shutil.rmtree(stage)
    first_by_digest = {}
    copies = []
    for folder, dirs, files in os.walk(content):
        if folder == content and "web" in dirs:
            dirs.remove("web")  # the page's own icons, copied beside it
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, content)
            with open(path, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            if digest in first_by_digest:
                copies.append(["/hd/" + relative, "/hd/" + first_by_digest[digest]])
                continue
            first_by_digest[digest] = relative
            target = os.path.join(stage, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            os.link(path, target) if os.stat(path).st_dev == os.stat(os.path.dirname(target)).st_dev else shutil.copy2(path, target)
    subprocess.run([packager, out_data, "--preload", stage + "@/hd", "--js-output=" + out_js, "--no-heap-copy",
                    "--no-node"], check=True)
    with open(out_js, "a") as f:
        f.write("\n// Content files that are byte for byte another one: [name, the one packed].\n")
        f.write("Module.tgContentCopies = " + json.dumps(copies) + ";\n")


if __name__ == "__main__":
    main()
