#include "Text.h"

#include <cstring>
#include <limits>

namespace {

using Count = quint32;
constexpr qsizetype countSize = sizeof(Count);

bool startsPair(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

// The bytes of `text` in UTF-8. An unpaired surrogate takes the three bytes any other unit of its
// range would, where a strict encoder writes '?', so that every QString comes back as it was.
qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            size += 1;
        } else if (unit < 0x800) {
            size += 2;
        } else if (startsPair(text, i)) {
            size += 4;
            ++i;
        } else {
            size += 3;
        }
    }
    return size;
}

void writeUtf8(QStringView text, char *out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | c >> 6);
            *out++ = char(0x80 | (c & 0x3F));
        } else if (startsPair(text, i)) {
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
            *out++ = char(0xF0 | c >> 18);
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xE0 | c >> 12);
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
}

// Hands `take` the UTF-16 units of the bytes in order while it returns true; true when it took
// them all. QString::fromUtf8 would drop a leading U+FEFF as a byte-order mark and make an
// unpaired surrogate three replacement characters. Never reads past the bytes, whatever they are:
// a sequence cut short ends the text with a replacement character.
template<typename Take>
bool forEachUnit(QByteArrayView utf8, Take &&take)
{
    const auto *bytes = reinterpret_cast<const uchar *>(utf8.data());
    for (qsizetype i = 0; i < utf8.size();) {
        const uchar lead = bytes[i];
        const qsizetype length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > utf8.size())
            return take(char16_t(QChar::ReplacementCharacter));
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (qsizetype k = 1; k < length; ++k)
            c = (c << 6) | (bytes[i + k] & 0x3F);
        i += length;
        if (QChar::requiresSurrogates(c)) {
            if (!take(QChar::highSurrogate(c)) || !take(QChar::lowSurrogate(c)))
                return false;
        } else if (!take(char16_t(c))) {
            return false;
        }
    }
    return true;
}

} // namespace

Text::Text(QStringView text)
{
    if (char *out = allocate(::utf8Size(text)))
        writeUtf8(text, out);
}

Text Text::fromUtf8(QByteArrayView utf8)
{
    Text text;
    if (char *out = text.allocate(utf8.size()))
        std::memcpy(out, utf8.data(), utf8.size());
    return text;
}

Text::Text(const Text &other)
{
    const QByteArrayView bytes = other.utf8();
    if (char *out = allocate(bytes.size()))
        std::memcpy(out, bytes.data(), bytes.size());
}

qsizetype Text::utf8Size() const
{
    if (!m_block)
        return 0;
    Count count;
    std::memcpy(&count, m_block.get(), countSize);
    return count;
}

QByteArrayView Text::utf8() const
{
    return m_block ? QByteArrayView(m_block.get() + countSize, utf8Size()) : QByteArrayView();
}

QString Text::toString() const
{
    if (isEmpty())
        return QString();
    // Never more UTF-16 units than UTF-8 bytes.
    QString text(utf8Size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype size = 0;
    forEachUnit(utf8(), [&](char16_t unit) {
        out[size++] = unit;
        return true;
    });
    text.resize(size);
    return text;
}

bool operator==(const Text &a, QStringView b)
{
    qsizetype i = 0;
    const bool same =
        forEachUnit(a.utf8(), [&](char16_t unit) { return i < b.size() && b[i++].unicode() == unit; });
    return same && i == b.size();
}

char *Text::allocate(qsizetype size)
{
    if (size == 0) {
        m_block.reset();
        return nullptr;
    }
    if (size > qsizetype(std::numeric_limits<Count>::max()))
        qBadAlloc();
    m_block = std::make_unique_for_overwrite<char[]>(countSize + size);
    const Count count = Count(size);
    std::memcpy(m_block.get(), &count, countSize);
    return m_block.get() + countSize;
}
