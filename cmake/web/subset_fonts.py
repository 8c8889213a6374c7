#!/usr/bin/env python3
"""Cuts fonts to the characters the game can write.

subset_fonts.py --texts DIR... --fonts FONT OUT [FONT OUT]...

The characters are every one in the UTF-8 text files under the folders given (the content and the
game's sources), with printable ASCII, Latin-1, U+2026 and U+FFFD, which the game's glyph set always
holds. Each font (a collection's first face) is written cut to those characters, without hinting
(the renderer rasterises unhinted), as a TrueType file at OUT.
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def characters(folders):
    found = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | {0x2026, 0xFFFD}
    for folder in folders:
        for parent, _, names in os.walk(folder):
            for name in names:
                try:
                    with open(os.path.join(parent, name), encoding="utf-8") as f:
                        text = f.read()
                except (UnicodeDecodeError, OSError):
                    continue  # pictures and other binary files hold no text
                found.update(ord(c) for c in text if ord(c) >= 0x20)
    return found


def cut(font_path, out_path, unicodes):
    options = subset.Options()
    options.font_number = 0
    options.hinting = False
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.drop_tables += ["FFTM"]  # a font tool's time stamps
    font = TTFont(font_path, fontNumber=0, lazy=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    os.makedirs(os.path.dirname(out_path) or ".", exist_ok=True)
    font.save(out_path + ".part")
    os.replace(out_path + ".part", out_path)
    return len(font.getGlyphOrder())


def main():
    parser = argparse.ArgumentParser(description="Cut fonts to the characters the game writes.")
    parser.add_argument("--texts", nargs="+", required=True, help="folders whose text files the game writes from")
    parser.add_argument("--fonts", nargs="+", required=True, help="pairs: font file, cut file to write")
    args = parser.parse_args()
    if len(args.fonts) % 2:
        parser.error("--fonts takes pairs: a font and the file to write its cut to")
    unicodes = characters(args.texts)
    for font_path, out_path in zip(args.fonts[::2], args.fonts[1::2]):
        glyphs = cut(font_path, out_path, unicodes)
        print("%s: %d glyphs, %d -> %d bytes" % (os.path.basename(font_path), glyphs, os.path.getsize(font_path),
                                               os.path.getsize(out_path)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
