"""PNG files written from pixels, for the generators of the bundled pictures."""

import struct
import zlib


PNG_RGB, PNG_RGBA = 2, 6  # the colour types of PNG's header


def png_file(w, h, colour_type, raw):
    """A PNG file of w x h, 8 bits a channel, from its filtered rows `raw`."""
    def chunk(tag, body):
        return (struct.pack(">I", len(body)) + tag + body
                + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def png_rgba(w, h, pixel):
    """An RGBA PNG of w x h whose pixel (x, y) is pixel(x, y) -> (r, g, b, a)."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw += bytes(pixel(x, y))
    return png_file(w, h, PNG_RGBA, raw)
