#!/usr/bin/env python3
"""Fails when a source file awaits in a shape that GCC 12 miscompiles.

Debian's GCC 12 has destroyed awaited results twice or read them after their end in three shapes,
and each has broken this code base before:

  conditional   a co_await inside either operand or the condition of `?:`
  initialiser   a co_await inside a braced or designated initialiser (`Foo{co_await x}`,
                `Foo{.a = co_await x}`, `return {co_await x}`), also nested in a call there
  temporary     a co_await on a temporary awaiter object (`co_await Foo{}`, `co_await Foo(x)`
                where Foo is a type); awaiting what a function returns is fine
  braced argument
                a co_await on a call given a bare braced list as an argument
                (`co_await send({path}, {}, x)`): the list's temporary is destroyed twice

The safe form awaits into a named variable first. Types are told from functions by the house
naming (types PascalCase, functions camelCase). Each finding is printed as file:line, the shape
and the line's text; the exit status is 1 when there is any.

usage: coroutine_check.py ROOT [FOLDER ...]   (folders default to app host tests bench)
The check's own table of cases runs first, so a broken rule cannot pass a tree unnoticed.
"""

import os
import re
import sys

SOURCE_EXTENSIONS = (".cpp", ".h")
DEFAULT_FOLDERS = ("app", "host", "tests", "bench")

TOKEN = re.compile(
    r"[A-Za-z_]\w*|\d[\w.']*|::|->|==|!=|<=|>=|&&|\|\||[-+*/%&|^]=|\S")
ASSIGNMENTS = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^="}
OPENING = {"(": ")", "[": "]", "{": "}"}
CLOSING = {")", "]", "}"}
# Words after which a `{` opens a block, not an initialiser.
BLOCK_WORDS = {"else", "do", "try", "mutable", "noexcept", "const", "override", "final",
               "volatile", "namespace", "struct", "class", "union", "enum"}


def blank_out(text):
    """Comments, string and character literals and preprocessor lines become spaces; line breaks
    stay where they were."""
    out = []
    i = 0
    n = len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive runs to the end of the line, continued by a backslash.
            j = i
            while j < n and text[j] != "\n":
                j += 2 if text[j] == "\\" and j + 1 < n else 1
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
            continue
        if c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        raw = re.match(r'(?:u8|[uUL])?R"([^()\\\s]{0,16})\(', text[i:i + 24])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + raw.group(1) + '"', i + raw.end())
            end = n if end < 0 else end + len(raw.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:end]))
            i = end
            continue
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * max(0, j - i - 2) + c)
            i = j
            continue
        out.append(c)
        line_start = c == "\n" or (line_start and c in " \t")
        i += 1
    return "".join(out)


def tokens_of(text):
    result = []
    line = 1
    last = 0
    for m in TOKEN.finditer(text):
        line += text.count("\n", last, m.start())
        last = m.start()
        result.append((m.group(), line))
    return result


def brace_is_block(toks, i):
    """Whether the `{` at index i opens a block (a body or statement) rather than an
    initialiser."""
    if i == 0:
        return True
    prev = toks[i - 1][0]
    if prev in (")", ";", "{", "}", ":") or prev in BLOCK_WORDS:
        return True
    if prev in ("=", "(", ",", "[", "return", "co_return", "co_yield", "?"):
        return False
    # `-> Type {` is a body with a trailing return type; `Type {` and `Type<T> {` initialise.
    j = i - 1
    angle = 0
    while j >= 0:
        t = toks[j][0]
        if t == ">":
            angle += 1
        elif t == "<":
            angle -= 1
        elif t == "->":
            return True
        elif not (re.match(r"[A-Za-z_]", t) or t in ("::", ",", "*", "&", "&&") or angle > 0):
            return False
        j -= 1
    return False


def walk_right(toks, start, stop):
    """The index of the first token from `start` on that ends the walk: `stop(token)` true at
    bracket depth 0, or the closing bracket of the enclosing group (len(toks) when none)."""
    depth = 0
    for k in range(start, len(toks)):
        s = toks[k][0]
        if s in OPENING:
            depth += 1
        elif s in CLOSING:
            depth -= 1
            if depth < 0:
                return k
        elif depth == 0 and stop(s):
            return k
    return len(toks)


def conditional_ranges(toks):
    """The token ranges [first, last] of every `?:` expression."""
    ranges = []
    for q, (t, _) in enumerate(toks):
        if t != "?":
            continue
        # The matching `:`, past nested conditionals.
        nested = [0]

        def ends_condition(s):
            if s == "?":
                nested[0] += 1
            elif s == ":":
                if nested[0] == 0:
                    return True
                nested[0] -= 1
            return s == ";"

        colon = walk_right(toks, q + 1, ends_condition)
        if colon >= len(toks) or toks[colon][0] != ":":
            continue
        # The condition reaches left to the start of its operand.
        first = q
        depth = 0
        for k in range(q - 1, -1, -1):
            s = toks[k][0]
            if s in (")", "]"):
                depth += 1
            elif s in ("(", "["):
                depth -= 1
                if depth < 0:
                    break
            elif depth == 0 and (s in (";", "{", "}", ",", "return", "co_return", "co_yield",
                                       "throw") or s in ASSIGNMENTS):
                break
            first = k
        # The false branch reaches right to the end of its operand.
        last = walk_right(toks, colon + 1, lambda s: s in (";", ",")) - 1
        ranges.append((first, last))
    return ranges


def temporary_awaiter(toks, i):
    """Whether the co_await at index i awaits a temporary object of a type."""
    k = i + 1
    if k < len(toks) and toks[k][0] == "::":
        k += 1
    name = None
    while k < len(toks) and re.match(r"[A-Za-z_]\w*$", toks[k][0]):
        name = toks[k][0]
        k += 1
        if k < len(toks) and toks[k][0] == "<":
            angle = 0
            while k < len(toks):
                s = toks[k][0]
                angle += (s == "<") - (s == ">")
                k += 1
                if angle == 0 or s in (";", "{", "}"):
                    break
        if k < len(toks) and toks[k][0] == "::":
            k += 1
            continue
        break
    if name is None or k >= len(toks) or name in ("co_await", "new", "this"):
        return False
    after = toks[k][0]
    if after == "{":
        return True
    return after == "(" and name[0].isupper()


def braced_argument(toks, i):
    """Whether the co_await at index i awaits a call that is given a bare braced list (`{...}`
    right after `(` or `,`) as one of its own arguments."""
    k = i + 1
    angle = 0
    while k < len(toks):
        s = toks[k][0]
        if s == "<":
            angle += 1
        elif s == ">":
            angle -= 1
        elif angle > 0 or re.match(r"[A-Za-z_]\w*$", s) or s in ("::", ".", "->"):
            pass
        else:
            break
        k += 1
    if k >= len(toks) or toks[k][0] != "(":
        return False
    depth = 0
    for m in range(k, len(toks)):
        s = toks[m][0]
        if s in OPENING:
            if depth == 1 and s == "{" and toks[m - 1][0] in ("(", ","):
                return True
            depth += 1
        elif s in CLOSING:
            depth -= 1
            if depth == 0:
                return False
    return False


def findings_in(text):
    """(line, shape) for every co_await in one of the shapes."""
    toks = tokens_of(blank_out(text))
    ranges = conditional_ranges(toks)
    found = []
    stack = []
    for i, (t, line) in enumerate(toks):
        if t in OPENING:
            stack.append(i)
            continue
        if t in CLOSING:
            if stack:
                stack.pop()
            continue
        if t != "co_await":
            continue
        if any(first <= i <= last for first, last in ranges):
            found.append((line, "conditional"))
        for opener in reversed(stack):
            if toks[opener][0] != "{":
                continue
            if not brace_is_block(toks, opener):
                found.append((line, "initialiser"))
            break
        if temporary_awaiter(toks, i):
            found.append((line, "temporary"))
        elif braced_argument(toks, i):
            found.append((line, "braced argument"))
    return found


# Each case: code, and the shapes it must report (in order of appearance).
CASES = [
    ("auto v = co_await task;", []),
    ("auto v = c ? co_await a : b;", ["conditional"]),
    ("auto v = c ? a : co_await b;", ["conditional"]),
    ("auto v = co_await t ? 1 : 2;", ["conditional"]),
    ("co_return c ? co_await a : b;", ["conditional"]),
    ("f(c ? x : y, co_await t);", []),
    ("auto v = co_await load(c ? x : y);", []),
    ("auto v = c ? f(co_await t) : 0;", ["conditional"]),
    ("Foo v{co_await t};", ["initialiser"]),
    ("auto v = Foo{.a = co_await t, .b = 2};", ["initialiser"]),
    ("return {co_await t};", ["initialiser"]),
    ("emit(State{bar(co_await t)});", ["initialiser"]),
    ("auto v = std::vector<int>{co_await t};", ["initialiser"]),
    ("if (x) { co_await t; }", []),
    ("auto l = [&]() -> QCoro::Task<int> { co_return co_await t; };", []),
    ("void f() const { co_await t; }", []),
    ("try { co_await t; } catch (...) {}", []),
    ("co_await NextTurn{};", ["temporary"]),
    ("co_await Awaiter(5);", ["temporary"]),
    ("co_await ns::Timer<int>{1};", ["temporary"]),
    ("co_await QCoro::sleepFor(1ms);", []),
    ("co_await Module::instance().inject();", []),
    ("co_await qCoro(reply, &QNetworkReply::finished);", []),
    ("co_await m_client.get(Path{1});", []),
    ("auto r = co_await m_repo->send({path}, {}, x);", ["braced argument"]),
    ("auto r = co_await send<int>(x, {});", ["braced argument"]),
    ("auto r = co_await send(x, f({1}));", []),
    ("auto r = co_await send(x, [] { return 1; });", []),
    ('log("c ? co_await a : b"); // c ? co_await a : b', []),
    ("/* Foo{co_await t} */ auto s = R\"x(co_await A{})x\";", []),
    ("#define X(a) (c ? co_await a : 0)\nint y;", []),
]


def self_test():
    failures = 0
    for code, expected in CASES:
        got = [shape for _, shape in findings_in(code)]
        if got != expected:
            print(f"coroutine_check: self-test: {code!r} gave {got}, expected {expected}")
            failures += 1
    return failures == 0


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    if not self_test():
        return 1
    root = argv[1]
    folders = argv[2:] or DEFAULT_FOLDERS
    count = 0
    findings = 0
    for folder in folders:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = sorted(d for d in dirs if d != "node_modules")
            for name in sorted(files):
                if not name.endswith(SOURCE_EXTENSIONS):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                count += 1
                if "co_await" not in text:
                    continue
                lines = text.split("\n")
                for line, shape in findings_in(text):
                    rel = os.path.relpath(path, root)
                    print(f"{rel}:{line}: co_await {shape}: {lines[line - 1].strip()}")
                    findings += 1
    if findings:
        print(f"coroutine_check: {findings} co_await in a shape GCC 12 miscompiles; await into a "
              "named variable first")
        return 1
    print(f"coroutine_check: {count} files, no co_await in a miscompiled shape")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
