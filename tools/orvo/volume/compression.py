"""The two encodings of a compression section: the UEFI standard's, and LZMA."""

import heapq
import lzma
import struct
from collections import Counter

_WINDOW = 1 << 13
_SHORTEST_MATCH = 3
_LONGEST_MATCH = 256
_FIRST_LENGTH_SYMBOL = 256
_SYMBOLS_IN_A_BLOCK = 0xFFFF
_LONGEST_CODE = 16

# The bits that count the entries of a block's three tables of code lengths.
_LENGTH_TABLE_BITS, _SYMBOL_TABLE_BITS, _DISTANCE_TABLE_BITS = 5, 9, 4

# In the first table, a count of skipped zeros follows this many entries.
_ENTRIES_BEFORE_SKIP = 3


def compress_lzma(data):
    """With the 13-byte header, which gives the size."""
    packed = lzma.compress(data, lzma.FORMAT_ALONE)
    return packed[:5] + struct.pack("<Q", len(data)) + packed[13:]


def compress_uefi(data):
    """LZ77 whose symbols and distances are in Huffman codes, block by block."""
    tokens = list(_tokens(data))
    starts = range(0, len(tokens), _SYMBOLS_IN_A_BLOCK)
    bits = "".join(_block(tokens[start : start + _SYMBOLS_IN_A_BLOCK]) for start in starts)
    bits += "0" * (8 + -len(bits) % 8)
    packed = int(bits, 2).to_bytes(len(bits) // 8, "big")
    return struct.pack("<II", len(packed), len(data)) + packed


def _tokens(data):
    """Each is a symbol, with a distance if it stands for a match, or else None."""
    last_seen, at = {}, 0
    while at < len(data):
        key = data[at : at + _SHORTEST_MATCH]
        earlier, last_seen[key] = last_seen.get(key), at
        if earlier is None or at - earlier > _WINDOW:
            yield data[at], None
            at += 1
            continue
        length, limit = _SHORTEST_MATCH, min(_LONGEST_MATCH, len(data) - at)
        while length < limit and data[earlier + length] == data[at + length]:
            length += 1
        yield _FIRST_LENGTH_SYMBOL + length - _SHORTEST_MATCH, at - earlier - 1
        at += length


def _block(tokens):
    symbols = _Code(symbol for symbol, _ in tokens)
    distances = _Code(distance.bit_length() for _, distance in tokens if distance is not None)
    # The symbols' code lengths are themselves coded. 1 and 2 would stand for runs of zeros.
    length_symbols = [length and length + 2 for length in symbols.lengths]
    lengths = _Code(length_symbols)

    length_table = [_length_bits(length) for length in lengths.lengths]
    length_table.insert(_ENTRIES_BEFORE_SKIP, _bits(0, 2))
    out = [_bits(len(tokens), 16), _bits(len(lengths.lengths), _LENGTH_TABLE_BITS), *length_table]
    out += [_bits(len(length_symbols), _SYMBOL_TABLE_BITS), *map(lengths.bits.get, length_symbols)]
    out.append(_bits(len(distances.lengths), _DISTANCE_TABLE_BITS))
    out += map(_length_bits, distances.lengths)
    for symbol, distance in tokens:
        out.append(symbols.bits[symbol])
        if distance is not None:
            out += [distances.bits[distance.bit_length()], f"{distance:b}"[1:]]
    return "".join(out)


def _bits(value, count):
    return f"{value:0{count}b}"


def _length_bits(length):
    return _bits(length, 3) if length < 7 else "1" * (length - 4) + "0"


class _Code:
    """A canonical Huffman code: `lengths` by symbol, and the `bits` of each that occurs."""

    def __init__(self, symbols):
        # A code needs two symbols.
        counts = Counter([0, 1, *symbols])
        while max((depths := _depths(counts)).values()) > _LONGEST_CODE:
            counts = {symbol: (count + 1) // 2 for symbol, count in counts.items()}
        self.lengths = [depths[symbol] for symbol in range(max(depths) + 1)]
        self.bits, code = {}, 0
        for length, symbol in sorted((length, symbol) for symbol, length in depths.items()):
            self.bits[symbol] = _bits(code >> (_LONGEST_CODE - length), length)
            code += 1 << (_LONGEST_CODE - length)


def _depths(counts):
    depths = Counter()
    trees = sorted((count, [symbol]) for symbol, count in counts.items())
    while len(trees) > 1:
        (first_count, first), (second_count, second) = heapq.heappop(trees), heapq.heappop(trees)
        depths.update(first + second)
        heapq.heappush(trees, (first_count + second_count, first + second))
    return depths
