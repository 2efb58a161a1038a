#!/usr/bin/env python3
# bench/png_difference.py A1 B1 [A2 B2 ...]: for each pair of 8-bit RGB or RGBA PNG files of one
# size, the share of pixels that differ, the mean difference and the largest one of a channel.
# Python's own zlib only, so that it runs wherever the benchmarks do.
import sys, zlib, struct
def load(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            ch = {2: 3, 6: 4}[ctype]
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * ch
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - ch] if x >= ch else 0
            b = prev[x]
            c = prev[x - ch] if x >= ch else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line)); prev = line
    return w, h, ch, rows
def diff(a, b):
    wa, ha, ca, ra = load(a); wb, hb, cb, rb = load(b)
    if (wa, ha) != (wb, hb): return None
    differ, total, most = 0, 0, 0
    for y in range(ha):
        for x in range(wa):
            d = max(abs(ra[y][x * ca + k] - rb[y][x * cb + k]) for k in range(3))
            total += d; most = max(most, d); differ += d > 0
    return differ / (wa * ha), total / (wa * ha * 255), most
for a, b in zip(sys.argv[1::2], sys.argv[2::2]):
    r = diff(a, b)
    print(f"{b}: " + ("sizes differ" if r is None else f"{100*r[0]:.3f} % of pixels differ, mean {100*r[1]:.4f} %, largest {r[2]}/255"))
