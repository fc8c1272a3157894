#!/usr/bin/env python3
"""Cuts the fuzz corpus of the font download from installed fonts: small
sfnt images that keep a face's tables but only the glyf data of a few glyphs
(the others empty), and a two-face collection of two such cuts.
Usage: cut_fonts.py OUTDIR"""
import struct
import sys

FONTS = [
    ("liberation", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0),
    ("dejavu", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0),
    ("wqy-mono", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1),
]
KEEP_TABLES = [b"cmap", b"cvt ", b"fpgm", b"glyf", b"head", b"hhea", b"hmtx", b"loca", b"maxp", b"name", b"prep"]
TEXT = "Aaé漢字 Œ1"


def tables_of(data, face):
    n = struct.unpack(">H", data[face + 4:face + 6])[0]
    out = {}
    for i in range(n):
        tag, _, off, length = struct.unpack(">4sIII", data[face + 12 + 16 * i:face + 28 + 16 * i])
        out[tag] = data[off:off + length]
    return data[face:face + 4], out


def cmap4(cmap, code):
    for i in range(struct.unpack(">H", cmap[2:4])[0]):
        _, _, off = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if struct.unpack(">H", cmap[off:off + 2])[0] != 4:
            continue
        sub = cmap[off:]
        segx2 = struct.unpack(">H", sub[6:8])[0]
        for j in range(segx2 // 2):
            end = struct.unpack(">H", sub[14 + 2 * j:16 + 2 * j])[0]
            start = struct.unpack(">H", sub[16 + segx2 + 2 * j:18 + segx2 + 2 * j])[0]
            if start <= code <= end:
                delta = struct.unpack(">H", sub[16 + 2 * segx2 + 2 * j:18 + 2 * segx2 + 2 * j])[0]
                ro_at = 16 + 3 * segx2 + 2 * j
                ro = struct.unpack(">H", sub[ro_at:ro_at + 2])[0]
                if ro == 0:
                    return (code + delta) & 0xFFFF
                g = struct.unpack(">H", sub[ro_at + ro + 2 * (code - start):ro_at + ro + 2 * (code - start) + 2])[0]
                return (g + delta) & 0xFFFF if g else 0
        return 0
    return 0


def cut(tables, keep_ids):
    head = tables[b"head"]
    long_loca = struct.unpack(">h", head[50:52])[0] != 0
    n = struct.unpack(">H", tables[b"maxp"][4:6])[0]
    loca, glyf = tables[b"loca"], tables[b"glyf"]

    def entry(i):
        return struct.unpack(">I", loca[4 * i:4 * i + 4])[0] if long_loca else 2 * struct.unpack(">H", loca[2 * i:2 * i + 2])[0]

    todo, keep = list(keep_ids), set()
    while todo:
        gid = todo.pop()
        if gid >= n or gid in keep:
            continue
        keep.add(gid)
        g = glyf[entry(gid):entry(gid + 1)]
        if len(g) >= 10 and struct.unpack(">h", g[0:2])[0] < 0:
            at = 10
            while at + 4 <= len(g):
                flags, comp = struct.unpack(">HH", g[at:at + 4])
                todo.append(comp)
                at += 4 + (4 if flags & 1 else 2) + (2 if flags & 8 else 4 if flags & 0x40 else 8 if flags & 0x80 else 0)
                if not flags & 0x20:
                    break
    new_glyf, offsets = b"", []
    for gid in range(n):
        offsets.append(len(new_glyf))
        if gid in keep:
            g = glyf[entry(gid):entry(gid + 1)]
            new_glyf += g + b"\0" * (len(g) % 2)
    offsets.append(len(new_glyf))
    out = dict(tables)
    out[b"glyf"] = new_glyf
    out[b"loca"] = b"".join(struct.pack(">I", o) for o in offsets)
    out[b"head"] = head[:50] + struct.pack(">h", 1) + head[52:]
    return out


def directory(version, tables, base):
    tags = sorted(tables)
    count = len(tags)
    header = version + struct.pack(">HHHH", count, 16, 0, count * 16 - 16)
    at = base + 12 + 16 * count
    records, body = b"", b""
    for tag in tags:
        data = tables[tag]
        records += struct.pack(">4sIII", tag, 0, at + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return header + records, body


def face_bytes(version, tables, base):
    head, body = directory(version, tables, base)
    return head + body


def main():
    out = sys.argv[1]
    cuts = {}
    for name, path, index in FONTS:
        data = open(path, "rb").read()
        face = struct.unpack(">I", data[12 + 4 * index:16 + 4 * index])[0] if data[:4] == b"ttcf" else 0
        version, tables = tables_of(data, face)
        tables = {t: d for t, d in tables.items() if t in KEEP_TABLES}
        ids = [cmap4(tables[b"cmap"], ord(c)) for c in TEXT] + list(range(8))
        cuts[name] = (version, cut(tables, ids))
        open(f"{out}/{name}.ttf", "wb").write(face_bytes(version, cuts[name][1], 0))
    # A collection of two cut faces.
    first = cuts["liberation"]
    second = cuts["dejavu"]
    at0 = 20
    face0 = face_bytes(first[0], first[1], at0)
    at1 = at0 + len(face0)
    face1 = face_bytes(second[0], second[1], at1)
    header = b"ttcf" + struct.pack(">HHIII", 1, 0, 2, at0, at1)
    open(f"{out}/collection.ttc", "wb").write(header + face0 + face1)


main()
