/*
 * Streams huge or malformed HTTP replies to one socket without holding them in memory. A gzip body
 * is one pre-packed megabyte block repeated, and GzipBody hands it out piece by piece with a CRC
 * and size trailer computed for the whole run. streamHugeBody writes the head and picks a piece
 * function for the framing. A send step then takes pieces up to a shared count of bytes left,
 * either one byte per timer tick or a chunk each time the socket's write buffer drains below
 * kChunk. The connection is closed once that count reaches zero.
 */
#include "HugeBody.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <limits>
#include <memory>
#include <zlib.h>

namespace kelo::fake {

namespace {
// Size of each top-up and the write-buffer level below which more is sent.
constexpr qint64 kChunk = 256 * 1024;
constexpr qint64 kBlock = 1024 * 1024; // unpacked bytes of one packed block

// One megabyte of JSON-like records, each with a pseudo-random digit, deflated on its own (raw,
// ending on a full flush, so copies of it follow one another as one deflate stream). Made once.
struct PackedBlock {
    QByteArray packed;
    uLong crc = 0;
};

// The block is built on first use by a function-local static and reused by every gzip body.
const PackedBlock &packedBlock()
{
    static const PackedBlock block = [] {
        QByteArray plain;
        plain.reserve(kBlock + 128);
        quint32 seed = 12345;
        // A linear congruential generator gives each record's salary digit, so the block
        // compresses at a realistic ratio instead of collapsing to almost nothing.
        for (int n = 0; plain.size() < kBlock; ++n) {
            seed = (seed * 1103515245u + 12345u) & 0x7fffffffu;
            plain += "{\"id\":" + QByteArray::number(n % 9) + ",\"title\":\"part-time job\",\"salary\":\""
                + QByteArray::number((seed >> 16) % 10) + "\",\"city\":\"Hefei\"},";
        }
        // Cutting to exactly kBlock bytes keeps the CRC and size bookkeeping exact, because
        // GzipBody counts every block as kBlock unpacked bytes; the last record may end mid-way.
        plain.truncate(kBlock);
        PackedBlock out;
        out.crc = crc32(0, reinterpret_cast<const Bytef *>(plain.constData()), uInt(plain.size()));
        z_stream z{};
        // Window bits -15 give raw deflate with no zlib wrapper, and the full flush makes the
        // output end on a byte boundary with no back-references into earlier data. That is what
        // lets copies be concatenated.
        deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        // deflateBound covers the packed data, and the 64 extra bytes leave room for the flush
        // marker.
        out.packed.resize(int(deflateBound(&z, uLong(plain.size()))) + 64);
        z.next_in = reinterpret_cast<Bytef *>(plain.data());
        z.avail_in = uInt(plain.size());
        z.next_out = reinterpret_cast<Bytef *>(out.packed.data());
        z.avail_out = uInt(out.packed.size());
        deflate(&z, Z_FULL_FLUSH);
        out.packed.truncate(out.packed.size() - int(z.avail_out));
        deflateEnd(&z);
        return out;
    }();
    return block;
}

// The gzip member: a header, the packed block over and over, an empty last block and the trailer.
class GzipBody {
public:
    // The block count rounds down with a minimum of one: 3.5 MiB gives 3 blocks (3 MiB unpacked),
    // and 0 gives 1.
    explicit GzipBody(qint64 bytes) : m_blocks(qMax<qint64>(1, bytes / kBlock))
    {
        const PackedBlock &block = packedBlock();
        uLong crc = 0;
        // crc32_combine folds each block's CRC onto the running one, giving the CRC of all
        // m_blocks copies without unpacking them.
        for (qint64 n = 0; n < m_blocks; ++n)
            crc = crc32_combine(crc, block.crc, kBlock);
        // The gzip trailer keeps the unpacked size modulo 2^32, so a 4 GiB body records 0.
        const quint32 size = quint32(quint64(m_blocks * kBlock) & 0xffffffffu);
        m_tail = QByteArray("\x03\x00", 2); // the last deflate block, empty
        // The CRC, then the size, each written least significant byte first.
        for (int i = 0; i < 4; ++i)
            m_tail += char((crc >> (8 * i)) & 0xff);
        for (int i = 0; i < 4; ++i)
            m_tail += char((size >> (8 * i)) & 0xff);
    }
    static QByteArray head() { return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10); }
    // The head is 10 bytes and the tail is 10 bytes, with every block in between.
    qint64 size() const { return head().size() + m_blocks * packedBlock().packed.size() + m_tail.size(); }
    // The next bytes of the body, at most `max`.
    QByteArray next(qint64 max)
    {
        const QByteArray &block = packedBlock().packed;
        QByteArray out;
        // Crosses part boundaries inside one call, so a result is shorter than `max` only at the
        // end of the body; after the tail it is empty.
        while (out.size() < max) {
            const QByteArray *part = nullptr;
            if (m_part == 0)
                part = &s_head;
            else if (m_part <= m_blocks)
                part = &block;
            else if (m_part == m_blocks + 1)
                part = &m_tail;
            else
                break;
            const qint64 take = qMin<qint64>(max - out.size(), part->size() - m_offset);
            out += part->mid(m_offset, take);
            m_offset += take;
            if (m_offset == part->size()) {
                ++m_part;
                m_offset = 0;
            }
        }
        return out;
    }

private:
    static inline const QByteArray s_head = head();
    qint64 m_blocks;
    QByteArray m_tail;
    qint64 m_part = 0; // 0 the head, 1..m_blocks the blocks, then the tail
    qint64 m_offset = 0;
};
} // namespace

qint64 gzipBlockBytes()
{
    return kBlock;
}

// The result is the same as the packed size a stream of `bytes` would use, but the constructor
// still runs the CRC loop once per block.
qint64 gzipBodySize(qint64 bytes)
{
    return GzipBody(bytes).size();
}

namespace {
constexpr qint64 kEndless = std::numeric_limits<qint64>::max();
constexpr qint64 kHeadBlockBytes = 1024 * 1024;

// `bytes` of header lines, each 64 bytes with its line end.
QByteArray headerLines(qint64 bytes)
{
    // "X-Pad: " is 7 bytes, the padding 55 and CRLF 2, so each line is 64 bytes.
    static const QByteArray line = "X-Pad: " + QByteArray(55, 'p') + "\r\n";
    QByteArray out;
    out.reserve(bytes);
    // The result is rounded down to whole lines: 200 bytes gives three lines (192 bytes), and
    // anything under 64 gives none.
    while (out.size() + line.size() <= bytes)
        out += line;
    return out;
}
} // namespace

void streamHugeBody(QTcpSocket *socket, qint64 bytes, HugeBodyFraming framing, const QByteArray &contentType,
                    bool gzip, int trickleMs, std::function<void(qint64)> written)
{
    std::shared_ptr<GzipBody> packed = gzip ? std::make_shared<GzipBody>(bytes) : nullptr;
    // For gzip, the length on the wire is the packed size, not `bytes`.
    const qint64 bodyBytes = packed ? packed->size() : bytes;
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\n";
    if (packed)
        head += "Content-Encoding: gzip\r\n";
    // What follows the head, as it is made: its length (kEndless for none) and the next piece.
    qint64 wireBytes = bodyBytes;
    std::function<QByteArray(qint64)> piece;
    bool chunked = false;
    // Shared between copies of `body`, so only the very first piece gets the JPEG start bytes.
    auto first = std::make_shared<bool>(true);
    const auto body = [packed, first](qint64 max) {
        if (packed)
            return packed->next(max);
        QByteArray chunk(max, '\0');
        if (std::exchange(*first, false))
            chunk.replace(0, 4, "\xFF\xD8\xFF\xE0");
        return chunk;
    };
    switch (framing) {
    case HugeBodyFraming::Announced:
        head += "Content-Length: " + QByteArray::number(bodyBytes) + "\r\nConnection: close\r\n\r\n";
        piece = body;
        break;
    case HugeBodyFraming::UntilClose:
        head += "Connection: close\r\n\r\n";
        piece = body;
        break;
    case HugeBodyFraming::Chunked:
        head += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        piece = body;
        chunked = true;
        break;
    // No blank line ever ends this head, and at least 64 bytes per piece keep headerLines from
    // returning nothing.
    case HugeBodyFraming::EndlessHead:
        wireBytes = kEndless;
        piece = [](qint64 max) { return headerLines(qMax<qint64>(64, max)); };
        break;
    case HugeBodyFraming::HeadBlock: {
        // The megabyte of padding is followed by a proper end of head and the 2-byte body.
        const QByteArray rest = headerLines(kHeadBlockBytes) + "Content-Length: 2\r\nConnection: close\r\n\r\n{}";
        wireBytes = rest.size();
        auto at = std::make_shared<qint64>(0);
        // Hands out `rest` in order from the shared offset, so its length matches wireBytes
        // exactly.
        piece = [rest, at](qint64 max) {
            const QByteArray out = rest.mid(*at, max);
            *at += out.size();
            return out;
        };
        break;
    }
    case HugeBodyFraming::EndlessChunkLine:
        // The trailing "1;" opens a chunk-size line with an extension, and the endless 'x' pieces
        // continue it. `chunked` stays false so no chunk framing is added around them.
        head += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n1;";
        wireBytes = kEndless;
        piece = [](qint64 max) { return QByteArray(max, 'x'); };
        break;
    }
    socket->write(head);

    auto left = std::make_shared<qint64>(wireBytes);
    QPointer<QTcpSocket> guarded(socket);
    // `left` is shared by every caller of send. kEndless is never decremented, so endless framings
    // never reach zero.
    const auto send = [guarded, left, written, chunked, piece](qint64 max) {
        QByteArray chunk = piece(qMin(max, *left));
        if (*left != kEndless)
            *left -= chunk.size();
        // Each piece is framed by its hex size, so 262144 bytes gives "40000". When `left` reaches
        // zero, the terminating zero-size chunk is appended. `written` counts only piece bytes,
        // not this framing.
        if (chunked)
            guarded->write(QByteArray::number(chunk.size(), 16) + "\r\n");
        guarded->write(chunk);
        if (chunked)
            guarded->write(*left > 0 ? QByteArray("\r\n") : QByteArray("\r\n0\r\n\r\n"));
        if (written)
            written(chunk.size());
    };
    if (trickleMs > 0) {
        // Parented to the socket, so it is deleted with it. The stop check runs before each byte,
        // so an endless framing trickles until the client leaves.
        auto *tick = new QTimer(socket); // ends with the connection
        QObject::connect(tick, &QTimer::timeout, socket, [guarded, left, send, tick] {
            if (!guarded || guarded->state() != QAbstractSocket::ConnectedState || *left == 0) {
                tick->stop();
                if (guarded)
                    guarded->disconnectFromHost();
                return;
            }
            send(1);
        });
        tick->start(trickleMs);
        return;
    }
    // Held by shared_ptr so the bytesWritten handler and the first direct call share one function.
    auto more = std::make_shared<std::function<void()>>();
    *more = [guarded, left, send] {
        // Only what the client drains is topped up: the memory stays one chunk or two.
        while (guarded && guarded->state() == QAbstractSocket::ConnectedState && *left > 0
               && guarded->bytesToWrite() < kChunk)
            send(kChunk);
        if (guarded && *left == 0)
            guarded->disconnectFromHost();
    };
    // Every drain of the write buffer tops it up again, and the direct call that follows sends the
    // first pieces.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [more] { (*more)(); });
    (*more)();
}

} // namespace kelo::fake
