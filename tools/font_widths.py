#!/usr/bin/env python3
"""Writes src/model/text/font_widths.cpp: the metrics of the twelve standard
PDF fonts the PDF print surface writes with, read from the metric-compatible
Liberation fonts (Sans for Helvetica, Serif for Times, Mono for Courier).
The desktop program sets its text in those same fonts, kerned, so the table
holds their kerning pairs too.

  font_widths.py [FONT_DIR] > src/model/text/font_widths.cpp

FONT_DIR defaults to /usr/share/fonts/truetype/liberation2. For each font it
reads unitsPerEm (head), ascender and descender (hhea: what the desktop's
font engine reports as ascent and descent), the underline's place (post), the
advance widths (hmtx) and the Unicode character map (cmap), and gives the width of every Windows-1252 code
from 32 to 255 in thousandths of an em. The five codes Windows-1252 leaves
undefined stand for control characters and are 0 wide.
"""
import os
import struct
import sys

FONT_DIR = '/usr/share/fonts/truetype/liberation2'
FIRST_CODE, LAST_CODE = 32, 255

# (PDF name, Liberation file), in the order FontFamily x bold x italic of
# font_widths.h: Helvetica, Times, Courier; regular, italic, bold, bold italic.
FONTS = [
    ('Helvetica', 'LiberationSans-Regular.ttf'),
    ('Helvetica-Oblique', 'LiberationSans-Italic.ttf'),
    ('Helvetica-Bold', 'LiberationSans-Bold.ttf'),
    ('Helvetica-BoldOblique', 'LiberationSans-BoldItalic.ttf'),
    ('Times-Roman', 'LiberationSerif-Regular.ttf'),
    ('Times-Italic', 'LiberationSerif-Italic.ttf'),
    ('Times-Bold', 'LiberationSerif-Bold.ttf'),
    ('Times-BoldItalic', 'LiberationSerif-BoldItalic.ttf'),
    ('Courier', 'LiberationMono-Regular.ttf'),
    ('Courier-Oblique', 'LiberationMono-Italic.ttf'),
    ('Courier-Bold', 'LiberationMono-Bold.ttf'),
    ('Courier-BoldOblique', 'LiberationMono-BoldItalic.ttf'),
]


def tables(data):
    """The table directory: tag -> (offset, length)."""
    count = struct.unpack_from('>H', data, 4)[0]
    found = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from('>4sIII', data, 12 + 16 * i)
        found[tag.decode('ascii')] = (offset, length)
    return found


def unicode_map(data, cmap):
    """Code point -> glyph index from the Windows Unicode BMP subtable (format 4)."""
    count = struct.unpack_from('>H', data, cmap + 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from('>HHI', data, cmap + 4 + 8 * i)
        table = cmap + offset
        if platform == 3 and encoding == 1 and struct.unpack_from('>H', data, table)[0] == 4:
            return format4(data, table)
    raise ValueError('no Windows Unicode character map')


def format4(data, table):
    segments = struct.unpack_from('>H', data, table + 6)[0] // 2
    ends = table + 14
    starts = ends + 2 * segments + 2
    deltas = starts + 2 * segments
    range_offsets = deltas + 2 * segments
    glyphs = {}
    for s in range(segments):
        end = struct.unpack_from('>H', data, ends + 2 * s)[0]
        start = struct.unpack_from('>H', data, starts + 2 * s)[0]
        delta = struct.unpack_from('>h', data, deltas + 2 * s)[0]
        range_offset = struct.unpack_from('>H', data, range_offsets + 2 * s)[0]
        for code in range(start, min(end, 0xFFFF) + 1):
            if range_offset == 0:
                glyph = (code + delta) & 0xFFFF
            else:
                at = range_offsets + 2 * s + range_offset + 2 * (code - start)
                glyph = struct.unpack_from('>H', data, at)[0]
                if glyph:
                    glyph = (glyph + delta) & 0xFFFF
            glyphs[code] = glyph
    return glyphs


def kerning(data, kern, codes_of):
    """(left code, right code, adjustment) from the first horizontal format 0
    subtable of the kern table, for the glyphs of Windows-1252 codes."""
    pairs = []
    coverage = struct.unpack_from('>H', data, kern + 8)[0]
    if coverage >> 8 != 0 or not coverage & 1:
        raise ValueError('the kern table is not horizontal format 0')
    count = struct.unpack_from('>H', data, kern + 10)[0]
    for i in range(count):
        left, right, value = struct.unpack_from('>HHh', data, kern + 18 + 6 * i)
        for left_code in codes_of.get(left, []):
            for right_code in codes_of.get(right, []):
                pairs.append((left_code, right_code, value))
    return sorted(pairs)


def metrics(path):
    with open(path, 'rb') as f:
        data = f.read()
    t = tables(data)
    units = struct.unpack_from('>H', data, t['head'][0] + 18)[0]
    hhea = t['hhea'][0]
    ascender, descender = struct.unpack_from('>hh', data, hhea + 4)
    long_metrics = struct.unpack_from('>H', data, hhea + 34)[0]
    hmtx = t['hmtx'][0]
    underline_position, underline_thickness = struct.unpack_from('>hh', data, t['post'][0] + 8)

    def advance(glyph):
        return struct.unpack_from('>H', data, hmtx + 4 * min(glyph, long_metrics - 1))[0]

    glyphs = unicode_map(data, t['cmap'][0])
    widths = []
    codes_of = {}  # glyph -> the codes that show it
    for code in range(FIRST_CODE, LAST_CODE + 1):
        try:
            char = bytes([code]).decode('cp1252')
        except UnicodeDecodeError:
            widths.append(0)
            continue
        glyph = glyphs.get(ord(char), 0)
        widths.append(round(advance(glyph) * 1000 / units))
        if glyph:
            codes_of.setdefault(glyph, []).append(code)
    per_mille = 1000 / units
    vertical = [ascender, -descender, -underline_position, underline_thickness]
    pairs = kerning(data, t['kern'][0], codes_of) if 'kern' in t else []
    pairs = [(left, right, round(value * per_mille)) for left, right, value in pairs]
    return [v * per_mille for v in vertical], widths, [p for p in pairs if p[2]]


def main():
    font_dir = sys.argv[1] if len(sys.argv) > 1 else FONT_DIR
    out = sys.stdout
    out.write('// Made by tools/font_widths.py from the Liberation fonts (Sans, Serif, Mono\n'
              '// 2.x), which have the metrics of the standard PDF fonts; run it again to\n'
              '// remake this file. Widths of the Windows-1252 codes 32..255 and kerning\n'
              '// pairs in thousandths of an em.\n'
              '// clang-format off\n'
              '#include "model/text/font_widths.h"\n\n'
              'namespace tailgate {\n\n'
              'const BaseFontMetrics& MetricsOf(BaseFont font)\n{\n')
    entries = []
    for index, (name, file) in enumerate(FONTS):
        vertical, widths, pairs = metrics(os.path.join(font_dir, file))
        kerning_name = '{}'
        if pairs:
            kerning_name = 'kerning%d' % index
            out.write('    // %s\n    static constexpr KernPair %s[] = {\n        ' % (name, kerning_name))
            items = ['{%d, %d, %d}' % p for p in pairs]
            rows = [', '.join(items[i:i + 6]) for i in range(0, len(items), 6)]
            out.write(',\n        '.join(rows) + '};\n')
        rows = [', '.join(str(w) for w in widths[i:i + 16]) for i in range(0, len(widths), 16)]
        entries.append('        {"%s", %s,\n         {%s},\n         %s},\n'
                       % (name, ', '.join('%.3f' % v for v in vertical), ',\n          '.join(rows), kerning_name))
    out.write('    static const BaseFontMetrics fonts[] = {\n')
    out.write(''.join(entries))
    out.write('    };\n'
              '    return fonts[static_cast<int>(font)];\n'
              '}\n\n'
              '}  // namespace tailgate\n')


if __name__ == '__main__':
    main()
