#!/usr/bin/python3
"""The web build's text fonts: each font the desktop's fonts.map names, cut
down to the characters the game can show, and a fonts.map naming the cut
fonts by their place in the page's files.

The characters are read from the game's texts where they are written: the
string literals of game/ and app/ (UTF-8, or the GBK bytes the game's text
table and editor keep), every string of the layout files under assets/, and
printable ASCII for the numbers the game prints.

usage: text_font.py SOURCE_ROOT DESKTOP_FONTS_MAP OUT_DIR PAGE_FONT_DIR
"""
import json
import pathlib
import re
import sys

import logging

from fontTools import subset

LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
CHARACTER = re.compile(r"'(?:[^'\\\n]|\\.)+'")
ESCAPE = re.compile(r'\\(x[0-9A-Fa-f]+|[0-7]{1,3}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)', re.S)
SIMPLE = {'n': 10, 't': 9, 'r': 13, '0': 0, 'a': 7, 'b': 8, 'f': 12, 'v': 11}


def literal_bytes(body):
    out = bytearray()
    pos = 0
    for m in ESCAPE.finditer(body):
        out += body[pos:m.start()].encode('utf-8')
        e = m.group(1)
        if e[0] == 'x':
            out.append(int(e[1:], 16) & 0xFF)
        elif e[0] in 'uU':
            out += chr(int(e[1:], 16)).encode('utf-8')
        elif e[0].isdigit() and e != '0':
            out.append(int(e, 8) & 0xFF)
        else:
            out.append(SIMPLE.get(e, ord(e)))
        pos = m.end()
    out += body[pos:].encode('utf-8')
    return bytes(out)


def decoded(data):
    for encoding in ('utf-8', 'gbk'):
        try:
            return data.decode(encoding)
        except UnicodeDecodeError:
            pass
    return ''


def code_texts(path):
    code = COMMENT.sub(' ', CHARACTER.sub("' '", path.read_text(encoding='utf-8')))
    return [decoded(literal_bytes(m.group(1))) for m in LITERAL.finditer(code)]


def json_texts(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_texts(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_texts(v)


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in ('game', 'app'):
        for path in sorted((root / folder).rglob('*')):
            if path.suffix in ('.cpp', '.h', '.inc'):
                for text in code_texts(path):
                    chars.update(text)
    for path in sorted((root / 'assets').rglob('*.json')):
        for text in json_texts(json.loads(path.read_text(encoding='utf-8'))):
            chars.update(text)
    return ''.join(sorted(c for c in chars if c.isprintable()))


def main(root, desktop_map, out_dir, page_font_dir):
    logging.getLogger('fontTools').setLevel(logging.ERROR)  # tables it drops, one line each
    root, out_dir = pathlib.Path(root), pathlib.Path(out_dir)
    text = characters(root)
    (out_dir / 'fonts').mkdir(parents=True, exist_ok=True)
    (out_dir / 'text-characters.txt').write_text(text + '\n', encoding='utf-8')
    cut = {}
    lines = []
    for line in pathlib.Path(desktop_map).read_text(encoding='utf-8').splitlines():
        if '=' not in line:
            continue
        name, font = line.split('=', 1)
        if font not in cut:
            cut[font] = pathlib.Path(font).stem + '.ttf'
            options = subset.Options(font_number=0, hinting=False, layout_features=['*'], name_IDs=['*'])
            face = subset.load_font(font, options)
            subsetter = subset.Subsetter(options)
            subsetter.populate(text=text)
            subsetter.subset(face)
            subset.save_font(face, str(out_dir / 'fonts' / cut[font]), options)
        lines.append(f'{name}={page_font_dir}/{cut[font]}')
    (out_dir / 'fonts.map').write_text('\n'.join(lines) + '\n', encoding='utf-8')


if __name__ == '__main__':
    main(*sys.argv[1:])
