#include "CurlTransfer.h"

#include <QMetaObject>

namespace kelo::transport {

namespace {
bool parseHex(const QByteArray &digits, qint64 *value)
{
    if (digits.isEmpty() || digits.size() > 15)
        return false;
    bool ok = false;
    *value = digits.toLongLong(&ok, 16);
    return ok && *value >= 0;
}
} // namespace

bool ChunkDecoder::feed(const char *raw, size_t size, QByteArray &out)
{
    // The data in what curl hands over is never more than its size: room for that once, so that
    // several chunks appended one after another do not grow the buffer past it (a grown buffer is
    // rounded up to a power of two).
    out.reserve(out.size() + qsizetype(size));
    size_t at = 0;
    while (at < size) {
        switch (m_state) {
        case State::Size:
        case State::DataEnd:
        case State::Trailer: {
            const char c = raw[at++];
            if (c != '\n') {
                if (m_line.size() >= kMaxChunkLineBytes)
                    return false;
                m_line += c;
                continue;
            }
            if (m_line.endsWith('\r'))
                m_line.chop(1);
            const QByteArray line = std::exchange(m_line, QByteArray());
            if (m_state == State::DataEnd) {
                if (!line.isEmpty())
                    return false;
                m_state = State::Size;
            } else if (m_state == State::Size) {
                const QByteArray digits = line.split(';').constFirst().trimmed();
                if (!parseHex(digits, &m_left))
                    return false;
                m_state = m_left == 0 ? State::Trailer : State::Data;
            } else if (line.isEmpty()) {
                m_state = State::Done;
            }
            break;
        }
        case State::Data: {
            const qint64 take = qMin<qint64>(m_left, qint64(size - at));
            out.append(raw + at, take);
            at += size_t(take);
            m_left -= take;
            if (m_left == 0)
                m_state = State::DataEnd;
            break;
        }
        case State::Done:
            return true; // nothing may follow; curl ends the body here
        }
    }
    return true;
}

void Transfer::publish(const std::function<void(Pending &)> &change)
{
    QMutexLocker lock(&mutex);
    change(pending);
    if (!receiver || notifyPosted)
        return;
    notifyPosted = true;
    // Queued to the reply's own thread; dropped by Qt if the reply goes first (it clears
    // `receiver` under this lock before it does, so no post can race its end).
    QMetaObject::invokeMethod(receiver, notify, Qt::QueuedConnection);
}

} // namespace kelo::transport
