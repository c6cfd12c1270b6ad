#!/usr/bin/env python3
"""Fails when a source file under app/ or host/ includes across a forbidden layer line.

Levels: 0 platform, 1 data, 2 auth and ui, 3 features, 4 core shell, 5 host. A file may include
its own layer and the layers below it that its target links; logic targets (everything that is
not a widget layer) never include Qt Widgets. Each fault is printed as file:line, the include and
the rule it breaks; the exit status is 1 when there is any.

usage: layer_check.py SOURCE_ROOT [QT_WIDGETS_INCLUDE_DIR]
The rules' own table of cases runs first, so a broken rule cannot pass a tree unnoticed.
"""

import os
import re
import sys

# The folders of app/ that are not features; every other folder of app/ is one feature, with a
# logic part and a screens part (<feature>/screens).
SHARED = ("platform", "data", "auth", "ui", "core")

# The UI kit shows the shared records (options, suggested users) that its lists pick from; it may
# read the records and their machinery, never data's clients, repositories or stores.
UI_RECORD_FOLDERS = ("data/models/", "data/record/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')

# Class headers of Qt Widgets that a logic target might reach for without the module prefix.
DEFAULT_WIDGET_HEADERS = {"QWidget", "QApplication", "QLabel", "QPushButton", "QBoxLayout",
                          "QVBoxLayout", "QHBoxLayout", "QSystemTrayIcon", "QMenu", "QAction",
                          "QDialog", "QMainWindow", "QLineEdit", "QScrollArea", "QStyle"}


def root_of(path):
    """Names the layer a path rooted at app/ lies in, or None for one outside the layers."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    top, sub = parts[0], parts[1]
    if top == "platform":
        return "platform_widgets" if sub == "widgets" else "platform"
    if top in ("data", "ui"):
        return top
    if top in ("auth", "core") or top in FEATURES:
        return top + "_screens" if sub == "screens" else top
    return None


def layer_of(rel):
    """Names the layer of a file from its path relative to the source root, or None."""
    if rel.startswith("host/"):
        return "host"
    return root_of(rel[len("app/"):]) if rel.startswith("app/") else None


def set_features(features):
    """Builds the rules for the given feature folders."""
    global FEATURES, WIDGET_LAYERS, ALLOWED
    FEATURES = set(features)
    screens = {f + "_screens" for f in FEATURES}
    WIDGET_LAYERS = {"platform_widgets", "ui", "auth_screens", "core_screens", "host"} | screens
    # What each layer may include besides itself; None: every layer.
    below_features = {"platform", "data", "auth"}
    ALLOWED = {
        "platform": set(),
        "platform_widgets": {"platform"},
        "data": {"platform"},
        "auth": {"platform", "data"},
        "auth_screens": {"platform", "platform_widgets", "data", "auth", "ui"},
        "ui": {"platform", "platform_widgets"},
        "core": below_features | FEATURES,
        "core_screens": None,
        "host": None,
    }
    for f in FEATURES:
        ALLOWED[f] = below_features | FEATURES
        ALLOWED[f + "_screens"] = below_features | {"platform_widgets", "ui"} | FEATURES | screens


def level_name(layer):
    """The level a layer sits on, as the README names it."""
    base = layer.removesuffix("_screens").removesuffix("_widgets")
    return {"core": "core shell"}.get(base, "features" if base in FEATURES else base)


def rule_for(layer, target):
    """Explains why `layer` may not include `target`."""
    if target in WIDGET_LAYERS and layer not in WIDGET_LAYERS:
        return f"logic target '{layer}' may not include widget layer '{target}'"
    return f"{level_name(layer)} may not include {level_name(target)} ('{layer}' -> '{target}')"


def check_file(rel, lines, widget_headers):
    """Yields (line number, include, rule) for every forbidden include of one file."""
    layer = layer_of(rel)
    if layer is None:
        return
    allowed = ALLOWED[layer]
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        kind, path = m.groups()
        if kind == "<":
            first = path.split("/")[0]
            if layer not in WIDGET_LAYERS and (first == "QtWidgets" or path in widget_headers):
                yield number, f"<{path}>", f"logic target '{layer}' may not include Qt Widgets"
            continue
        target = root_of(path)
        if target is None or target == layer or allowed is None:
            continue
        if layer == "ui" and path.startswith(UI_RECORD_FOLDERS):
            continue
        if target not in allowed:
            yield number, f'"{path}"', rule_for(layer, target)


def widget_header_names(qt_dir):
    names = set(DEFAULT_WIDGET_HEADERS)
    if qt_dir and os.path.isdir(qt_dir):
        names |= {n for n in os.listdir(qt_dir) if n.startswith("Q") and "." not in n}
    return names


def check_tree(root, widget_headers):
    faults = []
    for top in ("app", "host"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for file in sorted(files):
                if not file.endswith((".cpp", ".h")):
                    continue
                full = os.path.join(folder, file)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    lines = f.read().splitlines()
                for number, path, rule in check_file(rel, lines, widget_headers):
                    faults.append(f"{rel}:{number}: #include {path}: {rule}")
    return faults


def self_test():
    set_features(["calling", "chatting"])
    headers = widget_header_names(None)
    cases = [
        ("app/data/x.h", '#include "ui/theme/colors.h"', True),
        ("app/data/x.h", '#include "auth/x.h"', True),
        ("app/data/x.h", '#include "core/env/env.h"', True),
        ("app/data/x.h", '#include "chatting/x.h"', True),
        ("app/data/x.h", '#include "platform/x.h"', False),
        ("app/ui/x.h", '#include "data/x.h"', True),
        ("app/ui/x.h", '#include "data/models/id_name.h"', False),
        ("app/ui/x.h", '#include "data/local/global_repository.h"', True),
        ("app/ui/x.h", '#include "platform/widgets/x.h"', False),
        ("app/platform/x.h", '#include "data/x.h"', True),
        ("app/platform/x.h", "#include <QWidget>", True),
        ("app/platform/widgets/x.h", "#include <QWidget>", False),
        ("app/calling/x.h", '#include "core/x.h"', True),
        ("app/calling/x.h", "#include <QtWidgets/QLabel>", True),
        ("app/calling/x.h", '#include "calling/screens/x.h"', True),
        ("app/calling/screens/x.h", '#include "ui/x.h"', False),
        ("app/calling/screens/x.h", '#include "core/screens/x.h"', True),
        ("app/core/x.h", '#include "calling/x.h"', False),
        ("app/core/x.h", '#include "ui/x.h"', True),
        ("app/core/screens/x.h", '#include "ui/x.h"', False),
        ("host/x.h", '#include "core/screens/x.h"', False),
    ]
    failed = 0
    for rel, line, forbidden in cases:
        got = bool(list(check_file(rel, [line], headers)))
        if got != forbidden:
            failed += 1
            print(f"self-test: {rel}: {line}: expected {'fault' if forbidden else 'none'}")
    return 1 if failed else 0


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    if self_test():
        return 1
    app = os.path.join(argv[1], "app")
    set_features(n for n in os.listdir(app)
                 if os.path.isdir(os.path.join(app, n)) and n not in SHARED)
    faults = check_tree(argv[1], widget_header_names(argv[2] if len(argv) > 2 else None))
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer_check: {len(faults)} forbidden include(s)")
        return 1
    print("layer_check: every include keeps to its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
