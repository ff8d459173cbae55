#include "BlankPng.h"

#include <QtEndian>
#include <array>

namespace kelo::fake {

namespace {

quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

// Bits in deflate's order: values from the low bit up, Huffman codes from their high bit down.
class BitWriter {
public:
    void bits(quint32 value, int count)
    {
        m_acc |= quint64(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    void code(quint32 code, int length)
    {
        quint32 reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1) << (length - 1 - i);
        bits(reversed, length);
    }
    // Many zero bits at once: whole bytes are appended in one go.
    void zeroBits(qint64 count)
    {
        for (; count > 0 && m_count != 0; --count)
            bits(0, 1);
        m_out.append(qsizetype(count / 8), '\0');
        bits(0, int(count % 8));
    }
    QByteArray finish()
    {
        if (m_count > 0)
            m_out.append(char(m_acc & 0xFF));
        m_acc = 0;
        m_count = 0;
        return m_out;
    }

private:
    QByteArray m_out;
    quint64 m_acc = 0;
    int m_count = 0;
};

// A zlib stream of `total` zero bytes: one literal zero, then copies of 258 bytes from one back, in
// one block whose codes give such a copy two bits (as zlib's best compression does).
QByteArray zeros(qint64 total)
{
    BitWriter w;
    w.bits(1, 1);  // the last block
    w.bits(2, 2);  // its own Huffman codes
    w.bits(29, 5); // 286 literal/length codes (up to 285, the length 258)
    w.bits(0, 5);  // one distance code
    w.bits(14, 4); // 18 code length codes, in deflate's order up to the one for length 1
    // Code lengths of the code length alphabet, in deflate's order 16 17 18 0 8 7 9 6 10 5 11 4 12 3
    // 13 2 14 1: 18 (a run of zeros) gets 1 bit, lengths 1 and 2 get 2 bits each.
    const int order[] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2};
    for (const int length : order)
        w.bits(quint32(length), 3);
    // The canonical codes: 18 -> 0, 1 -> 10, 2 -> 11.
    const auto runOfZeros = [&w](int count) {
        w.code(0, 1);
        w.bits(quint32(count - 11), 7);
    };
    w.code(3, 2);     // literal 0: length 2
    runOfZeros(138);  // literals 1 to 138
    runOfZeros(117);  // literals 139 to 255
    w.code(3, 2);     // 256, the end of block: length 2
    runOfZeros(28);   // 257 to 284
    w.code(2, 2);     // 285, the length 258: length 1
    w.code(2, 2);     // distance code 0 (distance 1): length 1
    // So: 285 -> 0, literal 0 -> 10, end of block -> 11; distance 1 -> 0.
    qint64 left = total;
    if (left > 0) {
        w.code(2, 2);
        --left;
    }
    w.zeroBits(2 * (left / 258)); // each a copy of length 258 from distance 1
    left %= 258;
    for (; left > 0; --left)
        w.code(2, 2);
    w.code(3, 2); // end of block
    // Adler-32 of zeros: the low sum stays 1, the high one grows by 1 a byte.
    const quint32 adler = (quint32(total % 65521) << 16) | 1u;
    return QByteArray("\x78\x01", 2) + w.finish() + bigEndian(adler);
}

} // namespace

QByteArray blankPng(int width, int height)
{
    QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height));
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, deflate, no filter, not interlaced
    const qint64 rowBytes = 1 + 3 * qint64(width); // the filter byte, then the pixels
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zeros(rowBytes * height))
        + chunk("IEND", QByteArray());
}

} // namespace kelo::fake
