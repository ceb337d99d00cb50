#!/usr/bin/env python3
"""The functions of the web program that Asyncify can leave uninstrumented.

The browser's program waits (a key, a paced animation, a save the page keeps) by
yielding to the browser through Asyncify, and every function that can be on the stack
while it yields must be instrumented. Emscripten's own analysis takes every indirect
call (and every call inside a try, which goes out through an invoke_* import) to reach
every function, which instruments two thirds of the program. This script reads the
program's call graph from a link whose functions keep their names and that is
instrumented nowhere (binaryen's text of it, by wasm-dis), finds each function that can
reach a yielding import, and writes every other function, for the page's link's
-sASYNCIFY_REMOVE, in the form binaryen reads.

Indirect calls are resolved as far as the code shows their targets, and otherwise
taken to reach each function of their signature whose table index the code hands on
(stores, passes, returns) or the data holds:
- The invoke_* imports' first argument is the target's table index, usually a constant.
  They may call it through the program's dynCall function of the signature, which is
  then on the stack as well.
- A virtual call loads its target from slot K of an object's vtable pointer. It reaches
  the functions of its signature that some vtable holds in slot K: a vtable's address
  point being an address the code or the data holds, with an offset to the top (0 or
  negative) and the type information (0 or an address) in the two words before it.
- A function pointer handed in as a parameter (binaryen's merged functions take their
  differing callees so) reaches what the callers pass.

The yielding imports are those the link's ASYNCIFY_ADVISE output names, but for the
invoke_* imports (resolved as above) and fd_sync: the program's files are in memory
(MEMFS), where fsync returns at once and never yields.

Usage: asyncify-list.py WASM_DIS GRAPH_WASM ADVISE_LOG OUTPUT_LIST
"""
import collections
import functools
import re
import struct
import subprocess
import sys

INVOKE = re.compile(r'\$(?:legalimport\$)?invoke_([vijfd])([ijfd]*)')
NEVER_YIELDS = {'$__wasi_fd_sync'}
VALUE_TYPE = {'i': 'i32', 'j': 'i64', 'f': 'f32', 'd': 'f64'}
TOKEN = re.compile(r'\(|\)|"(?:[^"\\]|\\.)*"|[^\s()"]+')


def parse(text):
    stack = [[]]
    for match in TOKEN.finditer(text):
        token = match.group(0)
        if token == '(':
            stack.append([])
        elif token == ')':
            node = stack.pop()
            stack[-1].append(node)
        else:
            stack[-1].append(token)
    if len(stack) != 1 or len(stack[0]) != 1:
        raise ValueError('unbalanced parentheses in the text of the wasm')
    return stack[0][0]


def signature(items):
    params, results = [], []
    for item in items:
        if isinstance(item, list) and item and item[0] in ('param', 'result'):
            types = [t for t in item[1:] if not t.startswith('$')]
            (params if item[0] == 'param' else results).extend(types)
    return tuple(params), tuple(results)


def data_bytes(literal):
    body, out, i = literal[1:-1], bytearray(), 0
    while i < len(body):
        if body[i] != '\\':
            out += body[i].encode('latin-1')
            i += 1
        elif body[i + 1] in '0123456789abcdefABCDEF':
            out.append(int(body[i + 1:i + 3], 16))
            i += 3
        else:
            out.append({'n': 10, 't': 9, 'r': 13, '"': 34, "'": 39, '\\': 92}[body[i + 1]])
            i += 2
    return bytes(out)


def unescape_name(name):
    """binaryen's $name with \\XX escapes, as the C++ name the lists are matched with."""
    raw = name[1:]
    return re.sub(r'\\([0-9a-fA-F]{2})', lambda m: chr(int(m.group(1), 16)), raw)


def constants_in(node):
    if not isinstance(node, list):
        return set()
    if is_node(node, 'i32.const'):
        return {int(node[1]) & 0xFFFFFFFF}
    return set().union(*(constants_in(child) for child in node[1:]))


def is_node(node, head):
    return isinstance(node, list) and node and node[0] == head


def offset_of(load):
    for part in load[1:]:
        if isinstance(part, str) and part.startswith('offset='):
            return int(part[7:], 0)
    return 0


class Function:
    def __init__(self, node):
        self.name = node[1]
        self.params = sum(len([t for t in p[1:] if not t.startswith('$')])
                          for p in node[2:] if is_node(p, 'param'))
        self.assigned = collections.defaultdict(list)  # local -> values set to it
        self.calls = []  # (callee, args)
        self.indirect = []  # (signature, index expression)
        self.constants = set()  # the values the code makes, but for direct invoke indices
        for part in node[2:]:
            self.scan(part)

    def scan(self, node):
        if not isinstance(node, list) or not node:
            return
        head, operands = node[0], node[1:]
        if head in ('local.set', 'local.tee'):
            self.assigned[node[1]].append(node[2])
        elif head == 'call':
            self.calls.append((node[1], node[2:]))
            if INVOKE.fullmatch(node[1]) and len(node) > 2 and is_node(node[2], 'i32.const'):
                # A direct call through the invoke import: the index is used up there.
                operands = node[3:]
        elif head == 'call_indirect':
            type_name = next(p[1] for p in node[1:] if is_node(p, 'type'))
            self.indirect.append((type_name, node[-1]))
            operands = node[1:-1]
        for position, child in enumerate(operands):
            if is_node(child, 'i32.const') and self.passes_on(head, position, len(operands)):
                self.constants.add(int(child[1]) & 0xFFFFFFFF)
            self.scan(child)

    @staticmethod
    def passes_on(head, position, count):
        """Whether a constant in this place is kept or handed on as a value, as a function
        pointer is, rather than taken into arithmetic, a comparison or an address."""
        if head in ('call', 'call_indirect', 'local.set', 'local.tee', 'global.set', 'return',
                    'block', 'loop', 'br', 'throw'):
            return True
        if head.startswith('i32.store') or head in ('select', 'if'):
            return position > 0 if head == 'if' else position < count - 1 or head != 'select'
        return False


class Program:
    def __init__(self, text):
        module = parse(text)
        self.types, self.signatures, self.imports = {}, {}, set()
        self.functions, self.table, self.exported = {}, {}, set()
        memory = {}
        for item in module[1:]:
            if not isinstance(item, list):
                continue
            if item[0] == 'type':
                self.types[item[1]] = signature(item[2][1:])
            elif item[0] == 'import' and is_node(item[3], 'func'):
                self.imports.add(item[3][1])
                self.signatures[item[3][1]] = signature(item[3][2:])
            elif item[0] == 'func':
                function = Function(item)
                self.functions[function.name] = function
                self.signatures[function.name] = signature(item[2:])
            elif item[0] == 'elem':
                start = int(item[1][1])
                for i, name in enumerate(item[2:]):
                    self.table[start + i] = name
            elif item[0] == 'data':
                start = int(next(p for p in item if isinstance(p, list))[1])
                memory[start] = data_bytes(item[-1])
            elif item[0] == 'export' and is_node(item[2], 'func'):
                self.exported.add(item[2][1])

        words = {}  # the data's aligned words, by address
        for start, data in memory.items():
            for at in range((start + 3) & ~3, start + len(data) - 3, 4):
                words[at] = struct.unpack_from('<I', data, at - start)[0]
        held = set(words.values())
        code_constants = set().union(*(f.constants for f in self.functions.values()))
        for item in module[1:]:
            if is_node(item, 'global'):
                code_constants |= constants_in(item)

        def address_point(at):
            top, type_info = words.get(at - 8), words.get(at - 4)
            return (top is not None and type_info is not None
                    and (top == 0 or top >= 0xFFFF0000) and (type_info == 0 or type_info >= 1024))

        self.address_points = {a for a in held | code_constants if address_point(a)}
        self.held_at = collections.defaultdict(list)  # table index -> where data holds it
        for at, word in words.items():
            if word in self.table:
                self.held_at[word].append(at)
        # A function pointer that is not a vtable's slot comes from the code's constants
        # or from the data.
        self.by_signature = collections.defaultdict(set)
        self.escaped = collections.defaultdict(set)
        for index, name in self.table.items():
            self.by_signature[self.signatures[name]].add(index)
            if index in code_constants or index in held:
                self.escaped[self.signatures[name]].add(index)
        self.in_table = set(self.table.values())
        self.callers = collections.defaultdict(list)  # callee -> (caller, args)
        for function in self.functions.values():
            for callee, args in function.calls:
                self.callers[callee].append((function.name, args))
                invoke = INVOKE.fullmatch(callee)
                if invoke and args and is_node(args[0], 'i32.const'):
                    target = self.table.get(int(args[0][1]))
                    if target:
                        self.callers[target].append((function.name, args[1:]))
        self.resolving = set()

    # What an expression that gives a table index can be: ('const', N), ('slot', K),
    # ('param', function, P) or ('unknown',).
    def sources(self, function, expr):
        if is_node(expr, 'i32.const'):
            return {('const', int(expr[1]))}
        if is_node(expr, 'i32.load') and self.is_vtable_pointer(function, expr[-1]):
            return {('slot', offset_of(expr))}
        if is_node(expr, 'local.tee'):
            return self.sources(function, expr[2])
        if is_node(expr, 'local.get'):
            return self.local_sources(function, expr[1])
        return {('unknown',)}

    def local_sources(self, function, local):
        key = (function.name, local)
        if key in self.resolving:
            return {('unknown',)}
        self.resolving.add(key)
        found = set()
        index = int(local[1:]) if local[1:].isdigit() else None
        if index is not None and index < function.params:
            found.add(('param', function.name, index))
        for value in function.assigned.get(local, []):
            found |= self.sources(function, value)
        self.resolving.discard(key)
        return found or {('unknown',)}

    def is_vtable_pointer(self, function, expr):
        if is_node(expr, 'i32.load'):
            return True
        if is_node(expr, 'local.tee'):
            return self.is_vtable_pointer(function, expr[2])
        if is_node(expr, 'local.get'):
            local = expr[1]
            index = int(local[1:]) if local[1:].isdigit() else None
            values = function.assigned.get(local, [])
            return ((index is None or index >= function.params) and bool(values)
                    and all(is_node(v, 'i32.load') for v in values))
        return False

    def targets(self, function, expr, sig, depth=0):
        found = set()
        for source in self.sources(function, expr):
            if source[0] == 'const':
                if source[1] in self.table:
                    found.add(source[1])
            elif source[0] == 'slot':
                slot = source[1]
                found |= {i for i in self.by_signature.get(sig, ())
                          if any(at - slot in self.address_points for at in self.held_at[i])}
            elif source[0] == 'param' and depth < 8:
                found |= self.passed(source[1], source[2], sig, depth)
            else:
                found |= self.escaped.get(sig, set())
        return found

    def passed(self, name, param, sig, depth):
        """The table indices that callers of a function pass in one parameter."""
        if name in self.in_table or name in self.exported or not self.callers[name]:
            return set(self.escaped.get(sig, set()))
        found = set()
        for caller, args in self.callers[name]:
            if param >= len(args):
                return set(self.escaped.get(sig, set()))
            found |= self.targets(self.functions[caller], args[param], sig, depth + 1)
        return found

    def call_graph(self):
        """Who calls whom. The invoke imports may call their target through the program's
        own dynCall function of the signature, kept apart in self.invoked (dynCall ->
        every target), so that one invoke's target does not become every caller's."""
        edges = collections.defaultdict(set)
        self.invoked = collections.defaultdict(set)
        for function in self.functions.values():
            for callee, args in function.calls:
                invoke = INVOKE.fullmatch(callee) if callee in self.imports else None
                if invoke and args:
                    result, params = invoke.groups()
                    sig = (tuple(VALUE_TYPE[c] for c in params),
                           () if result == 'v' else (VALUE_TYPE[result],))
                    targets = {self.table[i] for i in self.targets(function, args[0], sig)}
                    edges[function.name].update(targets)
                    self.invoked['$dynCall_' + result + params] |= targets
                else:
                    edges[function.name].add(callee)
            for type_name, expr in function.indirect:
                indices = self.targets(function, expr, self.types[type_name])
                edges[function.name].update(self.table[i] for i in indices)
        return edges


def yielding_imports(advise_log):
    named = re.findall(r'^\[asyncify\] (\S+) is an import that can change the state$',
                       advise_log, re.MULTILINE)
    return {'$' + name for name in named
            if not INVOKE.fullmatch('$' + name) and '$' + name not in NEVER_YIELDS}


class ListReader:
    """binaryen's reading of an Asyncify list, which a name must pass through unchanged:
    the list is split at commas, parts are joined again while a bracket is open, and a
    name with a '*' is a pattern, matched by binaryen's own wildcardMatch."""

    OPENING, CLOSING = '(<[{', ')>]}'

    @classmethod
    def reads_whole(cls, name):
        parts, nesting, last = [], 0, None
        for part in name.split(','):
            nesting += sum(c in cls.OPENING for c in part) - sum(c in cls.CLOSING for c in part)
            last = part if last is None else last + ',' + part
            if nesting == 0:
                parts.append(last)
                last = None
        return parts == [name] and nesting == 0

    class Overrun(Exception):
        """binaryen's wildcardMatch would read past the end of a name (and stop the link)."""

    @classmethod
    def wildcard_match(cls, pattern, value):
        @functools.lru_cache(maxsize=None)
        def match(p, v):
            for i in range(len(pattern) - p):
                if pattern[p + i] == '*':
                    if match(p + i + 1, v + i):
                        return True
                    if len(value) - v > 0:
                        if i + 1 > len(value) - v:
                            raise cls.Overrun()
                        return match(p + i, v + i + 1)
                    return False
                if i >= len(value) - v or pattern[p + i] != value[v + i]:
                    return False
            return len(value) - v == len(pattern) - p

        return match(0, 0)


def not_waiting_list(program, reach):
    """The functions that are never on the stack while the program waits, as far as
    binaryen's list reader takes them exactly; the rest is left to binaryen's own
    analysis, which instruments more, never less. A name with a '*' is listed only when,
    as binaryen's pattern, it matches no function that waits, cannot overrun, and is the
    first pattern to match some function (binaryen warns of one that is not)."""
    defined = [name for name in program.functions if not name.startswith('$asyncify_')]
    exact, patterns = [], []
    for name in sorted(set(defined) - reach):
        readable = unescape_name(name)
        if ListReader.reads_whole(readable):
            (patterns if '*' in readable else exact).append(name)
    safe = []
    for pattern in patterns:
        try:
            if not any(ListReader.wildcard_match(pattern[1:], other[1:]) for other in reach):
                for other in defined:
                    ListReader.wildcard_match(pattern[1:], other[1:])
                safe.append(pattern)
        except ListReader.Overrun:
            pass
    claimed, named = set(), set(exact)
    for function in defined:
        if function not in named:
            first = next((p for p in safe if ListReader.wildcard_match(p[1:], function[1:])), None)
            if first:
                claimed.add(first)
    return [unescape_name(name) for name in sorted(named | claimed)]


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__.rsplit('Usage: ', 1)[1])
    wasm_dis, wasm, advise_path, output = argv[1:]
    text = subprocess.run([wasm_dis, wasm], check=True, capture_output=True,
                          text=True).stdout
    with open(advise_path, encoding='utf-8') as advise:
        yields = yielding_imports(advise.read())
    if not yields:
        sys.exit(f'{advise_path}: the link named no import that yields to the browser '
                 '(expected lines "[asyncify] NAME is an import that can change the state")')
    sys.setrecursionlimit(50000)  # the text's expressions and the wildcard matches nest deep
    program = Program(text)
    missing = yields - program.imports
    if missing:
        sys.exit(f'{wasm}: no import {", ".join(sorted(missing))} that {advise_path} names')

    callers = collections.defaultdict(set)
    for caller, callees in program.call_graph().items():
        for callee in callees:
            callers[callee].add(caller)
    reach, work = set(), list(yields)
    while work:
        for caller in callers[work.pop()]:
            if caller not in reach:
                reach.add(caller)
                work.append(caller)
    reach |= {dyn_call for dyn_call, targets in program.invoked.items()
              if dyn_call in program.functions and targets & (reach | yields)}
    listed = not_waiting_list(program, reach)
    with open(output, 'w', encoding='utf-8') as out:
        out.write(','.join(listed))
    print(f'asyncify-list: {len(reach)} of {len(program.functions)} functions can be on '
          f'the stack while the program waits ({", ".join(sorted(y[1:] for y in yields))}); '
          f'{len(listed)} listed as never waiting')


if __name__ == '__main__':
    main(sys.argv)
