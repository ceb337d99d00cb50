#!/usr/bin/env python3
"""What the web program holds: the page's course.wasm raw, gzipped and with brotli, and
its code by family of functions, read from a link of the same program whose functions
keep their names (the web build's course_web_names target).

Usage: measure-web-program.py COURSE_WASM NAMED_WASM
"""
import collections
import gzip
import re
import subprocess
import sys

# The first family whose pattern a function's name matches is the function's own.
FAMILIES = [
    ('Asyncify\'s own', r'^asyncify_'),
    ('iostreams and locale', r'basic_(i|o|io)stream|basic_ios\b|basic_streambuf|'
     r'basic_(string|file)buf|basic_[io]?fstream|basic_[io]?stringstream|ios_base|locale|'
     r'facet|num_get|num_put|money_(get|put)|moneypunct|numpunct|time_(get|put)|codecvt|'
     r'ctype|collate|messages|(i|o)streambuf_iterator|__stdinbuf|__stdoutbuf|'
     r'std::__2::(cin|cout|cerr|clog|wcin|wcout|wcerr|wclog)\b|ios_base::Init'),
    ('nlohmann-json', r'nlohmann::'),
    ('toml++', r'toml::'),
    ('std::filesystem', r'__fs::filesystem'),
    ('the player', r'^(\S+ )?player::'),
    ('the browser front end', r'^(\S+ )?browser::|anonymous namespace\)::(PageNotes|playCourse|'
     r'readOptions)|^course_|^main$|^__main_argc_argv$'),
    ('the pc layer', r'^(\S+ )?pc::'),
    ('modules and framework', r'^(\S+ )?course::'),
    ('other C++ library', r'std::|__cxxabiv1|__cxa_|^operator (new|delete)'),
    ('C library and runtime', r''),
]


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    at = 8
    while at < len(data):
        kind = data[at]
        size, body = leb128(data, at + 1)
        yield kind, body, body + size
        at = body + size


def function_sizes(data):
    """Each defined function's name and the bytes of its body."""
    imported, bodies, names = 0, [], {}
    for kind, start, end in sections(data):
        if kind == 2:  # imports: functions among them take the first indices
            count, at = leb128(data, start)
            for _ in range(count):
                for _ in range(2):
                    length, at = leb128(data, at)
                    at += length
                what = data[at]
                at += 1
                if what == 0:
                    imported += 1
                    _, at = leb128(data, at)
                elif what == 1:
                    at += 1
                    flags, at = leb128(data, at)
                    _, at = leb128(data, at)
                    if flags & 1:
                        _, at = leb128(data, at)
                elif what == 2:
                    flags, at = leb128(data, at)
                    _, at = leb128(data, at)
                    if flags & 1:
                        _, at = leb128(data, at)
                elif what == 3:
                    at += 2
                else:
                    _, at = leb128(data, at + 1)
        elif kind == 10:
            count, at = leb128(data, start)
            for _ in range(count):
                size, body = leb128(data, at)
                bodies.append(body + size - at)
                at = body + size
        elif kind == 0:
            length, at = leb128(data, start)
            if data[at:at + length] != b'name':
                continue
            at += length
            while at < end:
                sub, at = leb128(data, at)
                size, at = leb128(data, at)
                if sub == 1:
                    count, entry = leb128(data, at)
                    for _ in range(count):
                        index, entry = leb128(data, entry)
                        length, entry = leb128(data, entry)
                        names[index] = data[entry:entry + length].decode('utf-8', 'replace')
                        entry += length
                at += size
    return [(names.get(imported + i, f'function {imported + i}'), size)
            for i, size in enumerate(bodies)]


def family_of(name):
    merged = name.removeprefix('byn$mgfn-shared$')
    for family, pattern in FAMILIES:
        if re.search(pattern, merged):
            return family
    return FAMILIES[-1][0]


def brotli_size(data):
    try:
        return len(subprocess.run(['brotli', '--best', '--stdout'], input=data,
                                  capture_output=True, check=True).stdout)
    except FileNotFoundError:
        return None


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.rsplit('Usage: ', 1)[1])
    with open(argv[1], 'rb') as shipped:
        program = shipped.read()
    with open(argv[2], 'rb') as named:
        functions = function_sizes(named.read())
    brotli = brotli_size(program)
    print(f'{argv[1]}: {len(program)} bytes, {len(gzip.compress(program, 9))} gzipped (-9), '
          + (f'{brotli} with brotli (--best)' if brotli else 'brotli not installed'))
    code = sum(size for _, size in functions)
    by_family = collections.Counter()
    counts = collections.Counter()
    for name, size in functions:
        by_family[family_of(name)] += size
        counts[family_of(name)] += 1
    print(f'{argv[2]}: {len(functions)} functions, {code} bytes of code')
    print('| family | functions | bytes of code | share |')
    print('|---|---|---|---|')
    for family, size in by_family.most_common():
        print(f'| {family} | {counts[family]} | {size} | {100 * size / code:.1f} % |')


if __name__ == '__main__':
    main(sys.argv)
