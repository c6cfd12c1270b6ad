#!/usr/bin/env python3
"""Counts the size and colour literals written into widget code outside the style headers.

Widget code is every source under app/<feature>/screens/ and app/ui/. A style header is a file whose
name contains "style" (a struct of named constants); literals there are the point. A site is:
  - a call that sets a size, margin, spacing, radius, font size or icon size (setFixedSize,
    setContentsMargins, setSpacing, resize, QSize, QMargins, setPixelSize, ...) with a number other
    than 0, 1 or -1 among its arguments;
  - a colour: "#rgb"/"#rrggbb"/"#aarrggbb" in a string, QColor(...) or qRgb(...) with numbers;
  - a length in a style sheet: "12px" or "10pt" (any number but 0 and 1); "%2px", a place that
    arg() fills from a named constant, is not one.
Each site counts once. Comments are skipped.

usage: look_literals.py [--list] [--limit N] [ROOT] [PATH_PREFIX ...]
  --list      print each site as file:line: text
  --limit N   exit 1 when the count is N or more
Prints the count per folder and in all.
"""

import os
import re
import sys

SIZE_CALL = re.compile(
    r"\b(setFixedSize|setFixedWidth|setFixedHeight|setMinimumSize|setMinimumWidth|setMinimumHeight|"
    r"setMaximumSize|setMaximumWidth|setMaximumHeight|setContentsMargins|setSpacing|"
    r"setHorizontalSpacing|setVerticalSpacing|resize|setPixelSize|setPointSize|setPointSizeF|"
    r"setIconSize|QSize|QSizeF|QMargins|QMarginsF|setBlurRadius|addSpacing|setLineWidth|"
    r"drawRoundedRect|addRoundedRect|setIndent|setTextMargins)\s*\(([^;]*)")
NUMBER = re.compile(r"(?<![\w.])-?(\d+(?:\.\d+)?)(?:[fF])?(?![\w.])")
HEX_COLOUR = re.compile(r"#(?:[0-9A-Fa-f]{8}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})\b")
QCOLOR_NUM = re.compile(r"\b(QColor|qRgba?)\s*\(\s*(0x[0-9A-Fa-f]+|\d+)")
CSS_LENGTH = re.compile(r"(?<![\w.%])(\d+(?:\.\d+)?)(px|pt)\b")
LINE_COMMENT = re.compile(r"//.*$")

SOURCE = (".h", ".cpp")


def is_widget_code(rel):
    parts = rel.split("/")
    if len(parts) < 3 or parts[0] != "app" or not rel.endswith(SOURCE):
        return False
    if "style" in os.path.basename(rel).lower():
        return False
    return parts[1] == "ui" or "screens" in parts[2:-1] or parts[2] == "screens"


def balanced(args):
    depth = 0
    for i, ch in enumerate(args):
        if ch == "(":
            depth += 1
        elif ch == ")":
            if depth == 0:
                return args[:i]
            depth -= 1
    return args


def significant(number):
    return float(number) not in (0.0, 1.0)


def sites(text):
    in_block = False
    for lineno, raw in enumerate(text.splitlines(), 1):
        line = raw
        if in_block:
            end = line.find("*/")
            if end < 0:
                continue
            line = line[end + 2:]
            in_block = False
        while "/*" in line:
            start = line.find("/*")
            end = line.find("*/", start + 2)
            if end < 0:
                line = line[:start]
                in_block = True
                break
            line = line[:start] + line[end + 2:]
        line = LINE_COMMENT.sub("", line) if '"' not in line else line
        stripped = line.strip()
        if stripped.startswith("#include") or not stripped:
            continue
        found = False
        for match in SIZE_CALL.finditer(line):
            args = balanced(match.group(2))
            if any(significant(n) for n in NUMBER.findall(args)):
                found = True
        if HEX_COLOUR.search(line) and '"' in line:
            found = True
        if QCOLOR_NUM.search(line):
            found = True
        if any(significant(n) for n, _ in CSS_LENGTH.findall(line)):
            found = True
        if found:
            yield lineno, raw.strip()


def main(argv):
    listing = "--list" in argv
    limit = None
    args = [a for a in argv if a != "--list"]
    if "--limit" in args:
        at = args.index("--limit")
        limit = int(args[at + 1])
        del args[at:at + 2]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    prefixes = args[1:]
    root = os.path.abspath(root)
    per_folder = {}
    total = 0
    for folder, _, files in os.walk(os.path.join(root, "app")):
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if not is_widget_code(rel) or (prefixes and not rel.startswith(tuple(prefixes))):
                continue
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                found = list(sites(f.read()))
            if not found:
                continue
            key = "/".join(rel.split("/")[:3])
            per_folder[key] = per_folder.get(key, 0) + len(found)
            total += len(found)
            if listing:
                for lineno, text in found:
                    print(f"{rel}:{lineno}: {text}")
    for key, count in sorted(per_folder.items(), key=lambda kv: -kv[1]):
        print(f"{count:6d} {key}")
    print(f"{total:6d} in all")
    if limit is not None and total >= limit:
        print(f"look_literals: {total} size and colour literals in widget code, the limit is "
              f"under {limit}: name them in the feature's style header", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
