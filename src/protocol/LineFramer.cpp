#include "protocol/LineFramer.h"

namespace {
inline QString LineFrom(const char *data, qsizetype len)
{
    QString line(len + 1, Qt::Uninitialized);
    QChar *out = line.data();
    for (qsizetype i = 0; i < len; ++i)
        out[i] = QChar(uchar(data[i]));
    out[len] = QLatin1Char('\r');
    return line;
}
}

int LineFramer::feed(const QByteArray &bytes, QStringList &out)
{
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    int found = 0;
    if (n == 0)
        return 0;
    if (skipLF) {
        skipLF = false;
        if (data[0] == '\n')
            i = 1;
    }
    qsizetype start = i;
    while (i < n) {
        qsizetype e = i;
        while (e < n && data[e] != '\r' && data[e] != '\n')
            ++e;
        if (e == n)
            break;
        const char *end = data + e;
        if (tail.isEmpty()) {
            out.append(LineFrom(data + start, e - start));
        } else {
            tail.append(data + start, e - start);
            out.append(LineFrom(tail.constData(), tail.size()));
            tail.clear();
        }
        ++found;
        i = e + 1;
        if (*end == '\r') {
            if (i < n) {
                if (data[i] == '\n')
                    ++i;
            } else {
                skipLF = true;
            }
        }
        start = i;
    }
    if (start < n) {
        tail.append(data + start, n - start);
        // A line that never ends is still taken, piece by piece, once it is too long. The
        // pieces are cut first and the tail shortened once, so one read of many megabytes
        // does not move what is left after every piece.
        qsizetype taken = 0;
        while (tail.size() - taken > kMaxLine) {
            out.append(LineFrom(tail.constData() + taken, kMaxLine));
            taken += kMaxLine;
            ++found;
        }
        if (taken > 0)
            tail.remove(0, taken);
    }
    return found;
}

void LineFramer::reset()
{
    tail.clear();
    skipLF = false;
}
