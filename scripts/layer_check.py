#!/usr/bin/env python3
"""Fails when a source file under app/ or host/ includes across a forbidden layer line.

The layers are the build's own targets: CMake writes the table (cmake/ZaraLayerTable.cmake) with
each target's folders, the targets it links (transitively), whether it links Qt Widgets and its
include path. Every include is resolved as the compiler resolves it ("..." from the including
file's folder first, then the include path; <...> from the include path; ".." normalised), and
the file it reaches must belong to the including file's own target or to one the target links.
Logic targets (those that do not link Qt Widgets) include no header of a widget module (Qt
Widgets, Qt Multimedia Widgets, Qt Charts, ...) in any form. An
include whose operand is not a quoted or bracketed path, and a folder with sources that no target
builds, are faults too. Widgets hold no repository or client: a header of a widget target under
app/ (the screens, the shared screens, the UI kit) that declares a data member whose type names a
...Repository or ...Client type is a fault as well. Each fault is printed as file:line, the include
or member and the rule it breaks; the exit status is 1 when there is any.

usage: layer_check.py LAYER_TABLE_JSON
The check's own table of cases runs first, so a broken rule cannot pass a tree unnoticed.
"""

import json
import os
import posixpath
import re
import sys

# Every extension a C++ source or header may have; what is compiled or included is checked.
SOURCE_EXTENSIONS = {".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp", ".txx", ".inc",
                     ".cpp", ".cc", ".cxx", ".c++", ".cp", ".c", ".ixx", ".cppm", ".mm", ".m"}

# The trees whose sources belong to targets; the generated folders of the layers are added.
CHECKED_TOPS = ("app", "host")

DIRECTIVE = re.compile(r"^\s*(?:#|%:)\s*(include_next|include|import)\b(.*)$")
QUOTED = re.compile(r'^"([^"\n]*)"\s*$')
BRACKETED = re.compile(r"^<([^>\n]*)>\s*$")

# Qt modules made of widgets (Qt Charts draws on graphics views); a logic target includes none of
# their headers.
WIDGET_MODULE = re.compile(r"^(Qt\w*Widgets|QtPrintSupport|QtCharts)$")
# Class headers of Qt Widgets, for when Qt's headers cannot be listed.
DEFAULT_WIDGET_HEADERS = {"QtWidgets", "QWidget", "QApplication", "QLabel", "QPushButton",
                          "QBoxLayout", "QVBoxLayout", "QHBoxLayout", "QSystemTrayIcon", "QMenu",
                          "QDialog", "QMainWindow", "QLineEdit", "QScrollArea", "QStyle",
                          "qwidget.h", "QtMultimediaWidgets", "QVideoWidget", "QGraphicsVideoItem",
                          "QtCharts", "QChartView"}


def norm(path):
    return posixpath.normpath(path.replace(os.sep, "/"))


def under(path, folder):
    return path == folder or path.startswith(folder.rstrip("/") + "/")


class Target:
    def __init__(self, entry):
        self.name = entry["name"]
        self.widgets = bool(entry["widgets"])
        self.folders = [(norm(f["path"]), bool(f["recursive"]), [norm(e) for e in f["exclude"]])
                        for f in entry["folders"]]
        self.uses = set(entry["uses"])
        self.uses_only = {k: [norm(p) for p in v] for k, v in entry.get("uses_only", {}).items()}
        self.include_dirs = [norm(d) for d in entry["include_dirs"] if d]
        self.foreign_sources = [norm(p) for p in entry.get("foreign_sources", [])]


class Table:
    """The targets and what each may use, as CMake wrote them."""

    def __init__(self, data):
        self.source_dir = norm(data["source_dir"])
        self.binary_dir = norm(data["binary_dir"])
        self.qt_headers = norm(data["qt_headers"]) if data.get("qt_headers") else None
        self.targets = {e["name"]: Target(e) for e in data["targets"]}
        system = [norm(d) for d in data.get("system_include_dirs", [])]
        for t in self.targets.values():
            t.include_dirs += [d for d in system if d not in t.include_dirs]
        # What a target may use is everything its links reach.
        changed = True
        while changed:
            changed = False
            for t in self.targets.values():
                reach = set().union(*(self.targets[u].uses for u in t.uses if u in self.targets))
                if not reach <= t.uses | {t.name}:
                    t.uses |= reach - {t.name}
                    changed = True

    def owner(self, path):
        """The target whose folder holds `path` (the deepest folder wins), or None."""
        best, best_len = None, -1
        for t in self.targets.values():
            for folder, recursive, exclude in t.folders:
                if recursive:
                    hit = under(path, folder) and not any(under(path, e) for e in exclude)
                else:
                    hit = posixpath.dirname(path) == folder
                if hit and len(folder) > best_len:
                    best, best_len = t, len(folder)
        return best

    def rel(self, path):
        if under(path, self.source_dir):
            return posixpath.relpath(path, self.source_dir)
        return path

    def in_sources(self, path):
        return under(path, self.source_dir) and not under(path, self.binary_dir)


class DiskTree:
    def exists(self, path):
        return os.path.isfile(path)

    def real(self, path):
        return norm(os.path.realpath(path))

    def read(self, path):
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def files(self, folder):
        for root, dirs, names in os.walk(folder):
            dirs.sort()
            for name in sorted(names):
                yield norm(os.path.join(root, name))

    def listdir(self, folder):
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


class MemoryTree:
    """A tree of files held in memory, for the check's own cases."""

    def __init__(self, files):
        self.contents = {norm(p): text for p, text in files.items()}

    def exists(self, path):
        return path in self.contents

    def real(self, path):
        return path

    def read(self, path):
        return self.contents[path]

    def files(self, folder):
        return sorted(p for p in self.contents if under(p, folder) and p != folder)

    def listdir(self, folder):
        names = {p[len(folder) + 1:].split("/")[0] for p in self.contents if under(p, folder)}
        return sorted(n for n in names if n)


def is_source(path):
    return posixpath.splitext(path)[1].lower() in SOURCE_EXTENSIONS


HEADER_EXTENSIONS = {".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp", ".txx", ".inc"}


def is_header(path):
    return posixpath.splitext(path)[1].lower() in HEADER_EXTENSIONS


# What a widget may not hold: a type named after a repository or a client.
HELD_SERVICE = re.compile(r"\b\w*(?:Repository|Client)(?:Imp|Impl)?\b")
CLASS_HEAD = re.compile(r"\b(?:class|struct|union)\b(?![^(]*\()")
OTHER_HEAD = re.compile(r"\b(?:namespace|enum)\b")
ACCESS_LABEL = re.compile(r"\b(?:(?:public|protected|private)(?:\s+(?:Q_SLOTS|slots))?|Q_SIGNALS|signals|"
                          r"Q_SLOTS|slots)\s*:(?!:)")
CALL_MACRO = re.compile(r"\b[A-Z][A-Z0-9_]+\s*\((?:[^()]|\([^()]*\))*\)")
LEADING_LABEL = re.compile(r"\s*(?:Q_(?:OBJECT|GADGET)\s+)?(?:(?:public|protected|private)"
                           r"(?:\s+(?:Q_SLOTS|slots))?|Q_SIGNALS|signals)\s*:")
BARE_MACRO = re.compile(r"\bQ_(?:OBJECT|GADGET)\b")
NOT_A_MEMBER = re.compile(r"^(?:using|typedef|friend|template|static_assert|enum|namespace)\b|"
                          r"^(?:class|struct|union)\s+\w+(?:\s+final)?$")


def blank_literals(text):
    """The text with the insides of string and character literals blanked."""
    return re.sub(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'',
                  lambda m: m.group(0)[0] + " " * (len(m.group(0)) - 2) + m.group(0)[-1], text)


def member_statements(lines):
    """Yields (line number, text) of each declaration made directly in a class body."""
    stack, statement, start = [], "", None
    for number, line in strip_comments(lines):
        line = blank_literals(line)
        if DIRECTIVE.match(line):
            continue
        for c in line + "\n":
            in_class = bool(stack) and stack[-1] == "class"
            if c == "{":
                head = statement
                kind = ("class" if CLASS_HEAD.search(head) and not OTHER_HEAD.search(head)
                        else "other" if OTHER_HEAD.search(head) else "block")
                stack.append(kind)
                if kind != "block":
                    statement, start = "", None
                continue
            if c == "}":
                kind = stack.pop() if stack else "other"
                if kind != "block" or (stack and stack[-1] == "class"
                                       and "(" in strip_templates(statement)):
                    statement, start = "", None  # a scope ended, or a function defined in a class
                continue
            if stack and stack[-1] == "block":
                continue
            if c == ";":
                if in_class and statement.strip():
                    yield start, statement
                statement, start = "", None
                continue
            if start is None and not c.isspace():
                start = number
            statement += " " if c == "\n" else c
            if c == ":" and in_class and LEADING_LABEL.fullmatch(statement):
                statement, start = "", None


def strip_templates(text):
    """The text with every template argument list, innermost first, folded to one mark."""
    while True:
        shorter = re.sub(r"<[^<>]*>", "\x01", text)
        if shorter == text:
            return text
        text = shorter


def held_services(lines):
    """Yields (line number, member, type) for each data member whose type names a repository or
    client."""
    for number, statement in member_statements(lines):
        text = BARE_MACRO.sub(" ", ACCESS_LABEL.sub(" ", statement))
        text = " ".join(CALL_MACRO.sub(" ", text).split())
        declaration = re.split(r"=|\{", text, maxsplit=1)[0].strip()
        if not declaration or NOT_A_MEMBER.search(declaration):
            continue
        if "(" in strip_templates(declaration):
            continue  # a function, a constructor or an operator
        names = re.findall(r"[A-Za-z_]\w*", declaration)
        if not names:
            continue
        member = names[-1]
        kinds = [n for n in HELD_SERVICE.findall(declaration[:declaration.rfind(member)])]
        if kinds:
            yield number, member, kinds[0]


def strip_comments(lines):
    """Yields (line number, text) of logical lines (continuations spliced) without comments."""
    spliced, start, buf = [], None, ""
    for number, line in enumerate(lines, 1):
        start = start or number
        if line.endswith("\\"):
            buf += line[:-1]
            continue
        spliced.append((start, buf + line))
        start, buf = None, ""
    if start:
        spliced.append((start, buf))
    in_block = False
    for number, line in spliced:
        out, i, quote = [], 0, None
        while i < len(line):
            c = line[i]
            if in_block:
                end = line.find("*/", i)
                if end < 0:
                    i = len(line)
                    continue
                in_block, i = False, end + 2
                out.append(" ")
                continue
            if quote:
                out.append(c)
                if c == "\\":
                    out.append(line[i + 1:i + 2])
                    i += 2
                    continue
                if c == quote:
                    quote = None
                i += 1
                continue
            if line.startswith("//", i):
                break
            if line.startswith("/*", i):
                in_block, i = True, i + 2
                continue
            if c in "\"'":
                quote = c
            out.append(c)
            i += 1
        yield number, "".join(out)


class Checker:
    def __init__(self, table, tree):
        self.table = table
        self.tree = tree
        self.widget_dirs, self.widget_names = self._qt_widget_headers()

    def _qt_widget_headers(self):
        qt = self.table.qt_headers
        modules = [m for m in self.tree.listdir(qt) if WIDGET_MODULE.match(m)] if qt else []
        dirs = [posixpath.join(qt, m) for m in modules]
        names = set(DEFAULT_WIDGET_HEADERS) | set(modules)
        for d in dirs:
            names |= set(self.tree.listdir(d))
        # A name that another Qt module has as well is told apart by where it resolves.
        others = set()
        for m in (self.tree.listdir(qt) if qt else []):
            if m.startswith("Qt") and not WIDGET_MODULE.match(m):
                others |= set(self.tree.listdir(posixpath.join(qt, m)))
        return dirs, names - others

    def judge(self, target, path):
        """Why `target` may not include the file at `path`, or None."""
        t = self.table
        if not t.in_sources(path):
            owner = t.owner(path) if under(path, t.binary_dir) else None
            if owner is None:
                if not target.widgets and any(under(path, d) for d in self.widget_dirs):
                    return f"logic target '{target.name}' may not include Qt Widgets"
                return None
        else:
            owner = t.owner(path)
            if owner is None:
                return f"'{t.rel(path)}' belongs to no layer target"
        if owner is target:
            return None
        if owner.name not in target.uses:
            if owner.widgets and not target.widgets:
                return f"logic target '{target.name}' may not include widget target '{owner.name}'"
            return f"'{target.name}' does not link '{owner.name}'"
        parts = target.uses_only.get(owner.name)
        if parts is not None and not any(under(path, p) for p in parts):
            shown = ", ".join(t.rel(p) for p in parts)
            return f"'{target.name}' may use only {shown} of '{owner.name}'"
        return None

    def check_include(self, target, path, kind, operand):
        if operand.startswith("/"):
            candidates = [norm(operand)]
        else:
            roots = target.include_dirs
            if kind == '"':
                roots = [posixpath.dirname(path)] + roots
            candidates = [norm(posixpath.join(r, operand)) for r in roots]
        if not target.widgets:
            first = operand.split("/")[0]
            if WIDGET_MODULE.match(first) or ("/" not in operand and operand in self.widget_names):
                return f"logic target '{target.name}' may not include Qt Widgets"
        found = next((c for c in candidates if self.tree.exists(c)), None)
        if found is not None:
            return self.judge(target, self.tree.real(found))
        # Not there yet: none of the files it could come to may be out of bounds.
        for c in candidates:
            if self.table.in_sources(c) and self.table.owner(c) is not None:
                rule = self.judge(target, c)
                if rule:
                    return rule
        return None

    def check_file(self, path, target):
        """Yields (line number, include, rule) for every forbidden include of one file."""
        lines = self.tree.read(path).splitlines()
        for number, line in strip_comments(lines):
            m = DIRECTIVE.match(line)
            if not m:
                continue
            operand = m.group(2).strip()
            q, b = QUOTED.match(operand), BRACKETED.match(operand)
            if not (q or b) or not (q or b).group(1).strip():
                yield number, operand, "an include must name a quoted or bracketed path"
                continue
            kind, name = ('"', q.group(1)) if q else ("<", b.group(1))
            rule = self.check_include(target, path, kind, name.strip())
            if rule:
                shown = f'"{name}"' if q else f"<{name}>"
                yield number, shown, rule

    def check_tree(self):
        t = self.table
        faults, unbuilt = [], {}
        roots = [posixpath.join(t.source_dir, top) for top in CHECKED_TOPS]
        for target in t.targets.values():
            roots += [f for f, _, _ in target.folders if under(f, t.binary_dir)]
        for root in roots:
            for path in self.tree.files(root):
                if not is_source(path) or (under(path, t.binary_dir) and not under(root, t.binary_dir)):
                    continue
                target = t.owner(path)
                if target is None:
                    unbuilt.setdefault(posixpath.dirname(path), []).append(posixpath.basename(path))
                    continue
                for number, include, rule in self.check_file(path, target):
                    faults.append(f"{t.rel(path)}:{number}: #include {include}: {rule}")
                if target.widgets and is_header(path) and under(path, t.source_dir + "/app"):
                    for number, member, kind in held_services(self.tree.read(path).splitlines()):
                        faults.append(f"{t.rel(path)}:{number}: member '{member}' holds a {kind}:"
                                      " a widget holds no repository or client")
        for target in t.targets.values():
            for path in target.foreign_sources:
                faults.append(f"{t.rel(path)}: built by '{target.name}' from outside its folder")
        for folder, names in sorted(unbuilt.items()):
            faults.append(f"{t.rel(folder)}: no target builds this folder ({', '.join(names)})")
        return faults


def fixture_table():
    """A small build in the shape CMake writes: platform, data, auth, ui, two features, the core
    shell, the shared library and the host."""
    src, gen, qt = "/src", "/src/build/app/generated", "/qt"
    logic = ["/src/app", gen, qt + "/QtCore", qt]
    widgets = ["/src/app", gen, qt + "/QtWidgets", qt + "/QtCore", qt]

    def layer(name, folder, uses, exclude=(), widget=False, extra=()):
        folders = [{"path": f"{src}/app/{folder}", "recursive": True,
                    "exclude": [f"{src}/app/{folder}/{e}" for e in exclude]}]
        folders += [{"path": p, "recursive": True, "exclude": []} for p in extra]
        return {"name": name, "widgets": widget, "folders": folders, "uses": uses,
                "include_dirs": widgets if widget else logic}

    targets = [
        layer("app_platform", "platform", [], ("widgets",), extra=(gen,)),
        layer("app_platform_widgets", "platform/widgets", ["app_platform"], widget=True),
        layer("app_data", "data", ["app_platform"]),
        layer("app_auth", "auth", ["app_data"]),
        layer("app_ui", "ui", ["app_platform_widgets", "app_data"], widget=True),
        layer("calling", "calling", ["app_auth"], ("screens",)),
        layer("calling_screens", "calling/screens", ["calling", "app_ui"], widget=True),
        layer("chatting", "chatting", ["app_auth"], ("screens",)),
        layer("chatting_screens", "chatting/screens", ["chatting", "app_ui"], widget=True),
        layer("customers", "customers", ["app_auth"], ("screens",)),
        layer("customers_screens", "customers/screens", ["customers", "app_ui"], widget=True),
        layer("tickets", "tickets", ["app_auth"], ("screens",)),
        layer("tickets_screens", "tickets/screens", ["tickets", "app_ui"], widget=True),
        layer("app_core", "core", ["calling", "chatting"], ("screens",)),
        layer("app_core_screens", "core/screens",
              ["app_core", "calling_screens", "chatting_screens"], widget=True),
    ]
    targets[4]["uses_only"] = {"app_data": [f"{src}/app/data/models", f"{src}/app/data/record"]}
    targets.append({"name": "app", "widgets": True, "uses": ["app_core_screens"],
                    "folders": [{"path": f"{src}/app", "recursive": False, "exclude": []}],
                    "include_dirs": widgets})
    targets.append({"name": "zara_host", "widgets": True, "uses": ["app"],
                    "folders": [{"path": f"{src}/host", "recursive": False, "exclude": []}],
                    "include_dirs": [src] + widgets})
    return {"source_dir": src, "binary_dir": "/src/build", "qt_headers": qt, "targets": targets}


# Files of the fixture's tree, each empty.
FIXTURE_FILES = [
    "app/app_library.cpp", "app/platform/x.h", "app/platform/widgets/x.h", "app/data/x.h",
    "app/data/models/id_name.h", "app/data/local/global_repository.h", "app/auth/x.h",
    "app/ui/x.h", "app/calling/x.h", "app/calling/screens/call_screen_factory.h",
    "app/chatting/x.h", "app/customers/x.h", "app/customers/models/customer.h",
    "app/customers/screens/x.h", "app/tickets/x.h", "app/core/global_vars.h", "app/core/screens/home/home.h", "host/x.h",
    "tests/support/fake.h", "build/app/generated/build_config.h",
]
FIXTURE_QT = ["QtCore/QString", "QtCore/qstring.h", "QtWidgets/QWidget", "QtWidgets/QLabel",
              "QtWidgets/qwidget.h", "QtMultimediaWidgets/QVideoWidget", "QtGui/QAction",
              "QtCharts/QChartView"]

# (file, its text, whether the check must fail)
CASES = [
    # Levels and links.
    ("app/data/x.cpp", '#include "ui/theme/colors.h"', True),
    ("app/data/x.cpp", '#include "auth/x.h"', True),
    ("app/data/x.cpp", '#include "core/env/env.h"', True),
    ("app/data/x.cpp", '#include "chatting/x.h"', True),
    ("app/data/x.cpp", '#include "platform/x.h"', False),
    ("app/data/x.cpp", '#include "x.h"', False),
    ("app/ui/y.h", '#include "data/x.h"', True),
    ("app/ui/y.h", '#include "data/models/id_name.h"', False),
    ("app/ui/y.h", '#include "data/local/global_repository.h"', True),
    ("app/ui/y.h", '#include "platform/widgets/x.h"', False),
    ("app/platform/y.h", '#include "data/x.h"', True),
    ("app/calling/y.h", '#include "core/x.h"', True),
    ("app/calling/y.h", '#include "calling/screens/x.h"', True),
    ("app/calling/screens/y.h", '#include "ui/x.h"', False),
    ("app/calling/screens/y.h", '#include "core/screens/x.h"', True),
    ("app/core/y.h", '#include "calling/x.h"', False),
    # Features stand side by side: none includes another, logic or screens.
    ("app/tickets/y.h", '#include "customers/x.h"', True),
    ("app/tickets/y.h", '#include "customers/models/customer.h"', True),
    ("app/tickets/screens/y.h", '#include "customers/screens/x.h"', True),
    ("app/tickets/screens/y.h", '#include "customers/x.h"', True),
    ("app/tickets/y.h", '#include "data/models/id_name.h"', False),
    ("app/core/y.h", '#include "ui/x.h"', True),
    ("app/core/y.cpp", '#include "build_config.h"', False),
    ("app/core/screens/y.h", '#include "ui/x.h"', False),
    ("host/y.h", '#include "core/screens/home/home.h"', False),
    ("host/y.h", '#include "tests/support/fake.h"', True),
    # Paths that reach across a line by the way the compiler finds them.
    ("app/data/y.cpp", '#include "../core/global_vars.h"', True),
    ("app/calling/y.cpp", '#include "screens/call_screen_factory.h"', True),
    ("app/calling/y.cpp", "#include <core/screens/home/home.h>", True),
    ("app/ui/y.cpp", '#include "data/models/../local/global_repository.h"', True),
    ("app/ui/y.cpp", '#include "data/models/../models/id_name.h"', False),
    ("app/data/y.hpp", '#include "ui/x.h"', True),
    ("app/data/y.ipp", "#include <ui/x.h>", True),
    ("app/data/y.cpp", '#  include \\\n "ui/x.h"', True),
    ("app/data/y.cpp", '/* #include "ui/x.h" */ #include "x.h" // "ui/x.h"', False),
    ("app/data/y.cpp", "#include SOME_MACRO", True),
    ("app/data/y.cpp", "#include", True),
    # Qt Widgets from logic.
    ("app/platform/y.h", "#include <QWidget>", True),
    ("app/platform/y.h", "#include <qwidget.h>", True),
    ("app/platform/y.h", "#include <QString>", False),
    ("app/platform/y.h", "#include <QtCore/QString>", False),
    ("app/platform/widgets/y.h", "#include <QWidget>", False),
    ("app/calling/y.h", "#include <QtWidgets/QLabel>", True),
    ("app/calling/y.h", "#include <QtMultimediaWidgets/QVideoWidget>", True),
    ("app/calling/y.h", "#include <QVideoWidget>", True),
    ("app/calling/y.h", '#include "QtWidgets/QWidget"', True),
    ("app/calling/y.h", "#include <QtCharts/QChartView>", True),
    ("app/calling/y.h", "#include <QChartView>", True),
    ("app/calling/screens/y.h", "#include <QtCharts/QChartView>", False),
    # Widgets hold no repository or client: not as a member, in a deps struct or by pointer.
    ("app/calling/screens/y.h",
     "class CallPanel : public QWidget {\n    Q_OBJECT\npublic:\n    CallPanel();\nprivate:\n"
     "    std::shared_ptr<CallingRepository> m_repository;\n};", True),
    ("app/calling/screens/y.h",
     "struct PanelDeps {\n    std::function<std::shared_ptr<CallingRepository>()> contacts;\n};",
     True),
    ("app/calling/screens/y.h", "class Pad {\n    PlainHttpClient *m_client = nullptr;\n};", True),
    ("app/calling/screens/y.h",
     "struct Deps {\n    std::shared_ptr<CallingRepositoryImp> calls{make()};\n};", True),
    ("app/ui/y.h", "class Avatar {\n    QPointer<QObject> a;\n    HttpClient &m_http;\n};", True),
    ("app/calling/screens/y.h",
     "class CallingRepository;\nclass Pad : public QWidget {\npublic:\n"
     "    explicit Pad(std::shared_ptr<CallingRepository> repository);\n"
     "    std::shared_ptr<CallingRepository> repository() const;\n"
     "    void load() { auto r = std::make_shared<CallingRepositoryImp>(); }\n"
     "    std::shared_ptr<ContactCalls> m_repository;\n    HttpClientOptions m_options;\n"
     "    QString m_name = QStringLiteral(\"CallingRepository x;\");\n"
     "    // std::shared_ptr<CallingRepository> m_old;\n};", False),
    ("app/calling/screens/y.h",
     "struct ChatMediaClient final {\n    static constexpr long long MaxBytes = 64;\n"
     "    static std::shared_ptr<Downloads> shared();\n};", False),
    ("app/calling/y.h", "class ContactsBloc {\n    std::shared_ptr<CallingRepository> m_r;\n};",
     False),
    # Sources in a folder that no target builds.
    ("app/reports/y.cpp", "", True),
    ("app/chatting/screens/notes/y.h", "", False),
]


def self_test():
    table = Table(fixture_table())
    qt = {f"/qt/{p}": "" for p in FIXTURE_QT}
    failed = 0
    for rel, text, forbidden in CASES:
        files = {f"/src/{p}": "" for p in FIXTURE_FILES}
        files.update(qt)
        files[f"/src/{rel}"] = text
        faults = Checker(table, MemoryTree(files)).check_tree()
        folder = posixpath.dirname(rel)
        got = [f for f in faults if f.startswith((rel + ":", folder + ":"))]
        if bool(got) != forbidden or len(got) != len(faults):
            failed += 1
            print(f"self-test: {rel}: {text!r}: expected {'a fault' if forbidden else 'none'},"
                  f" got {faults or 'none'}")
    # A layer that builds a file of another layer's folder.
    data = fixture_table()
    data["targets"][2]["foreign_sources"] = ["/src/app/core/moved.cpp"]
    files = {f"/src/{p}": "" for p in FIXTURE_FILES + ["app/core/moved.cpp"]}
    faults = Checker(Table(data), MemoryTree(files)).check_tree()
    if faults != ["app/core/moved.cpp: built by 'app_data' from outside its folder"]:
        failed += 1
        print(f"self-test: a source from outside its layer's folder: got {faults or 'none'}")
    return 1 if failed else 0


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    if self_test():
        return 1
    with open(argv[1], encoding="utf-8") as f:
        table = Table(json.load(f))
    if not table.targets:
        print(f"layer_check: {argv[1]} lists no layer targets")
        return 1
    faults = Checker(table, DiskTree()).check_tree()
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer_check: {len(faults)} fault(s)")
        return 1
    print(f"layer_check: every include keeps to its layer ({len(table.targets)} targets)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
