"""The text ids and icon names the game's code uses, read from its sources.

A text is looked up through the text manager (GetLocalText, GetBundleText), the shell's
LocalText and BundleText, or a function of our own that hands one of its int parameters on to
one of those (found by following the sources until nothing new turns up). Only arguments whose
value the source states are taken: a number, a named integer constant, an element of a constant
integer array, or either side of a conditional of those. Ids computed at run time (table columns,
sums) are left to the table checks, so an unrelated number never counts as a text. Rows of the
VALUE table (numeric settings, all in the 30000 range) are followed the same way from
TableManager::GetValue.

    code_texts(src_folder) -> {("local" | "bundle" | "value", id): (file, "line N"), ...}
    code_sprites(src_folder) -> {(atlas asset, sprite name): (file, "line N"), ...}

A function of one file is followed in that file, and in the files that include its header when
the header declares it; the text manager's and the shell's lookups are followed everywhere.
"""
import glob
import os
import re

SEEDS = {"GetLocalText": "local", "GetBundleText": "bundle", "LocalText": "local", "BundleText": "bundle",
         "GetValue": "value"}
# A VALUE row's index; other classes' GetValue(n) take small numbers.
VALUE_ROWS = range(30000, 40000)
KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "static_assert", "co_await"}
INT_TYPE = re.compile(r"\b(?:int|int32_t|int64_t|long)\b")
LAMBDA = re.compile(r"\b(\w+)\s*=\s*\[[^\]]*\]\s*\(([^()]*)\)\s*(?:->\s*[\w:<>]+\s*)?\{")
CONSTANT = re.compile(r"\b(?:constexpr|const)\s+(?:int|int32_t)\s+(\w+)\s*=\s*(\d+)\s*;")
ARRAY = re.compile(r"\b(?:constexpr|const)\s+(?:int|int32_t)\s+(\w+)\s*\[\s*\d*\s*\]\s*=\s*\{([^{}]*)\}")
STD_ARRAY = re.compile(r"\bstd::array\s*<\s*int\s*,\s*\d+\s*>\s+(\w+)\s*=?\s*\{([^{}]*)\}")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
NUMBER = re.compile(r"\d+")
NAME = re.compile(r"(?:\w+::)*(\w+)")


TOKEN = re.compile(r"//[^\n]*|/\*.*?\*/|\bR\"([^(\s\"]*)\(.*?\)\1\"|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", re.S)
CALL = re.compile(r"(?<![\w~])((?:\w+::)*~?\w+)\s*\(")
AFTER_PARAMS = re.compile(r"\s*(?:const\b\s*)?(?:noexcept\b\s*)?(?:override\b\s*)?(?:final\b\s*)?(?:->\s*[\w:<>]+\s*)?\{")


def strip(text):
    """Comments and the insides of string and character literals become spaces; lines stay."""
    def blank(m):
        t = m.group(0)
        if t.startswith("/"):
            return re.sub(r"[^\n]", " ", t)
        q = t[-1]
        return q + re.sub(r"[^\n]", " ", t[1:-1]) + q
    return TOKEN.sub(blank, text)


def pairs(text, opening, close):
    """Position of each opening bracket -> position just past the bracket that closes it."""
    out, stack = {}, []
    for m in re.finditer("[%s%s]" % (re.escape(opening), re.escape(close)), text):
        if m.group(0) == opening:
            stack.append(m.start())
        elif stack:
            out[stack.pop()] = m.end()
    return out


def split_spans(text):
    """(start, end) of each top-level comma-separated part of an argument or parameter list."""
    spans, depth, start = [], 0, 0
    for k, c in enumerate(text):
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        elif c == "," and depth == 0:
            spans.append((start, k))
            start = k + 1
    spans.append((start, len(text)))
    return spans if text.strip() else []


def split_args(text):
    return [text[a:b].strip() for a, b in split_spans(text)]


def closing(text, at):
    """Index just past the parenthesis that closes the one at `at`."""
    depth = 0
    for k in range(at, len(text)):
        if text[k] == "(":
            depth += 1
        elif text[k] == ")":
            depth -= 1
            if depth == 0:
                return k + 1
    return len(text)


class Param:
    def __init__(self, text):
        default = None
        if "=" in text:
            text, default = text.split("=", 1)
            default = default.strip()
        words = re.findall(r"\w+", text)
        self.name = words[-1] if len(words) > 1 else ""
        self.is_int = bool(INT_TYPE.search(text)) and "string" not in text
        self.default = default


class Source:
    def __init__(self, path, src):
        self.path = path
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read()
        self.raw = raw
        self.text = text = strip(raw)  # the same length as raw: positions hold in both
        folder = os.path.dirname(path)
        self.includes = []
        for inc in INCLUDE.findall(raw):
            for base in (src, folder):
                p = os.path.normpath(os.path.join(base, inc))
                if os.path.isfile(p):
                    self.includes.append(p)
                    break
        parens, braces = pairs(text, "(", ")"), pairs(text, "{", "}")
        # Every "name(" with its arguments, by name: the calls, and the functions defined here.
        self.calls = {}
        self.functions = []  # (name, [Param], body start, body end)
        for m in CALL.finditer(text):
            name = m.group(1).split("::")[-1]
            open_at = m.end() - 1
            close_at = parens.get(open_at, len(text))
            self.calls.setdefault(name, []).append((m.start(), m.group(1), open_at + 1, close_at - 1))
            body = AFTER_PARAMS.match(text, close_at)
            if body and name not in KEYWORDS:
                self.functions.append((name, [Param(p) for p in split_args(text[open_at + 1:close_at - 1])],
                                       body.end() - 1, braces.get(body.end() - 1, len(text))))
        for m in LAMBDA.finditer(text):
            self.functions.append((m.group(1), [Param(p) for p in split_args(m.group(2))],
                                   m.end() - 1, braces.get(m.end() - 1, len(text))))
        self.constants = {k: {int(v)} for k, v in CONSTANT.findall(text)}
        self.arrays = {}
        for pattern in (ARRAY, STD_ARRAY):
            for k, values in pattern.findall(text):
                items = [v.strip() for v in values.split(",") if v.strip()]
                if items and all(NUMBER.fullmatch(v) for v in items):
                    self.arrays[k] = {int(v) for v in items}

    def calls_of(self, name, start=0, end=None):
        """(position, [arguments]) of each call of `name` between start and end."""
        end = len(self.text) if end is None else end
        for at, _, a, b in self.calls.get(name, []):
            if start <= at < end:
                yield at, split_args(self.text[a:b])

    def raw_args_of(self, qualified):
        """(position, [argument text with its strings]) of each call written as `qualified`."""
        for at, written, a, b in self.calls.get(qualified.split("::")[-1], []):
            if written == qualified or "::" not in qualified:
                yield at, [self.raw[a + x:a + y].strip() for x, y in split_spans(self.text[a:b])]

    def line(self, at):
        return self.text.count("\n", 0, at) + 1


class Wrapper:
    """A function whose parameter `pos` is a text id: of one kind, or chosen by a bool parameter."""

    def __init__(self, name, pos, kind=None, selector=None, when_true=None, when_false=None, default=None):
        self.name, self.pos, self.kind = name, pos, kind
        self.selector, self.when_true, self.when_false, self.default = selector, when_true, when_false, default

    def key(self):
        return (self.name, self.pos, self.kind, self.selector)

    def kind_for(self, args):
        if self.kind:
            return self.kind
        chosen = args[self.selector] if self.selector < len(args) else self.default
        if chosen == "true":
            return self.when_true
        if chosen == "false":
            return self.when_false
        return None


def find_wrappers(source, fn, visible):
    name, params, start, end = fn
    body = source.text[start:end]
    found = []
    for pos, p in enumerate(params):
        if not p.is_int or not p.name:
            continue
        kinds = set()
        for w in visible:
            for _, args in source.calls_of(w.name, start, end):
                kind = w.kind_for(args) if w.pos < len(args) and args[w.pos] == p.name else None
                if kind:
                    kinds.add(kind)
        if len(kinds) == 1:
            found.append(Wrapper(name, pos, kind=kinds.pop()))
        elif len(kinds) == 2:
            # "flag ? LocalText(id) : BundleText(id)": the flag parameter picks the table.
            q = re.escape(p.name)
            m = re.search(r"(\w+)\s*\?\s*[\w:.>-]*?(\w+)\(\s*%s\s*\)\s*:\s*[\w:.>-]*?(\w+)\(\s*%s\s*\)" % (q, q), body)
            names = [x.name for x in params]
            if m and m.group(1) in names:
                kind = {w.name: w.kind for w in visible if w.kind}
                sel = names.index(m.group(1))
                if kind.get(m.group(2)) and kind.get(m.group(3)):
                    found.append(Wrapper(name, pos, selector=sel, when_true=kind[m.group(2)],
                                         when_false=kind[m.group(3)], default=params[sel].default))
    return found


def unwrap(text):
    """(start, end) of `text` without its outer spaces and parentheses."""
    a, b = 0, len(text)
    while True:
        while a < b and text[a].isspace():
            a += 1
        while b > a and text[b - 1].isspace():
            b -= 1
        if a < b and text[a] == "(" and closing(text, a) == b:
            a, b = a + 1, b - 1
        else:
            return a, b


def branches(text):
    """The two sides of "condition ? one : other" as (start, end) spans, or None."""
    depth, question = 0, -1
    for k, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "?" and depth == 0 and question < 0:
            question = k
        elif c == ":" and depth == 0 and question >= 0 and text[k - 1] != ":" and not text.startswith("::", k):
            return (question + 1, k), (k + 1, len(text))
    return None


def values(expr, consts, arrays):
    a, b = unwrap(expr)
    expr = expr[a:b]
    sides = branches(expr)
    if sides:
        return set().union(*(values(expr[x:y], consts, arrays) for x, y in sides))
    if NUMBER.fullmatch(expr):
        return {int(expr)} - {0}
    m = NAME.fullmatch(expr)
    if m and m.group(1) in consts:
        return consts[m.group(1)] - {0}
    m = re.fullmatch(r"(?:\w+::)*(\w+)\s*\[.*\]", expr)
    if m and m.group(1) in arrays:
        return arrays[m.group(1)] - {0}
    return set()


def load_sources(src):
    files = sorted(glob.glob(os.path.join(src, "**", "*.cpp"), recursive=True) +
                   glob.glob(os.path.join(src, "**", "*.h"), recursive=True))
    files = [f for f in files if os.sep + "platform" + os.sep not in f[len(src):]]
    return files, {f: Source(f, src) for f in files}


def code_texts(src, loaded=None):
    files, sources = loaded or load_sources(src)

    def reach(path, seen=None):
        seen = set() if seen is None else seen
        for inc in sources[path].includes if path in sources else []:
            if inc not in seen:
                seen.add(inc)
                reach(inc, seen)
        return seen

    reached = {f: reach(f) for f in files}
    seeds = [Wrapper(n, 0, kind=k) for n, k in SEEDS.items()]
    own = {f: [] for f in files}  # wrappers defined in each file

    def visible(f):
        out = list(seeds) + own[f]
        for inc in reached[f]:
            if inc in own:
                header = sources[inc].text
                out += [w for w in own[inc] if re.search(r"\b%s\s*\(" % re.escape(w.name), header)]
                partner = os.path.splitext(inc)[0] + ".cpp"
                if partner in own:
                    out += [w for w in own[partner] if re.search(r"\b%s\s*\(" % re.escape(w.name), header)]
        return out

    changed = True
    while changed:
        changed = False
        for f in files:
            vis = visible(f)
            known = {w.key() for w in own[f]}
            for fn in sources[f].functions:
                for w in find_wrappers(sources[f], fn, vis):
                    if w.key() not in known and (w.name, w.pos) not in {(s.name, s.pos) for s in seeds}:
                        own[f].append(w)
                        known.add(w.key())
                        changed = True

    found = {}
    for f in files:
        s = sources[f]
        consts = dict(s.constants)
        arrays = dict(s.arrays)
        for inc in reached[f]:
            if inc in sources:
                consts = {**sources[inc].constants, **consts}
                arrays = {**sources[inc].arrays, **arrays}
        for w in visible(f):
            for at, args in s.calls_of(w.name):
                if w.pos >= len(args):
                    continue
                kind = w.kind_for(args)
                if not kind:
                    continue
                for v in sorted(values(args[w.pos], consts, arrays)):
                    if kind != "value" or v in VALUE_ROWS:
                        found.setdefault((kind, v), (f, "line %d" % s.line(at)))
    return found


# Sprites of the shared icon atlas, set by name: lobby::SetSprite(sprite, name) and
# SpriteManager::UpdateCommon(sprite, name) (a name of digits is an item icon).
SPRITE_SETTERS = ("lobby::SetSprite", "UpdateCommon")
STRING_CONSTANT = re.compile(r"\b(?:constexpr\s+const\s+char\s*\*|const\s+char\s*\*\s*const|const\s+std::string"
                             r"|constexpr\s+std::string_view)\s+(\w+)\s*=\s*\"([^\"\\]*)\"\s*;")
STRING = re.compile(r'^"([^"\\]*)"$')


def string_values(raw, source, at, consts):
    """The names a sprite argument can take, as far as the source states them."""
    a, b = unwrap(strip(raw))
    raw = raw[a:b]
    sides = branches(strip(raw))
    if sides:
        return set().union(*(string_values(raw[x:y], source, at, consts) for x, y in sides))
    m = STRING.match(raw)
    if m:
        return {m.group(1)}
    if re.fullmatch(r"\w+", raw) and raw in consts:
        return {consts[raw]}
    # icons[i], where icons = F(...) and F returns lists of names written out
    m = re.fullmatch(r"(\w+)\s*\[.*\]", raw)
    if m:
        before = source.text[:at]
        made = list(re.finditer(r"\b%s\s*=\s*(?:\w+::)*(\w+)\s*\(" % re.escape(m.group(1)), before))
        if made:
            out = set()
            for name, _, start, end in source.functions:
                if name == made[-1].group(1):
                    for listed in re.finditer(r"\breturn\s*\{([^{}]*)\}", source.raw[start:end]):
                        out |= set(re.findall(r'"([^"\\]*)"', listed.group(1)))
            return out
    return set()


def code_sprites(src, loaded=None):
    """{(atlas, sprite): (file, "line N")} for the shared icon atlas and the item atlas."""
    files, sources = loaded or load_sources(src)
    found = {}
    for f in files:
        s = sources[f]
        consts = dict(STRING_CONSTANT.findall(s.raw))
        for qualified in SPRITE_SETTERS:
            for at, args in s.raw_args_of(qualified):
                if len(args) < 2:
                    continue
                for name in sorted(string_values(args[1], s, at, consts)):
                    atlas = "Atlas/ITEM_UI.asset" if name.isdigit() else "Atlas/UICommonIcon.asset"
                    found.setdefault((atlas, name), (f, "line %d" % s.line(at)))
    return found
