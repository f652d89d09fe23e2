/*
 * Takes a reply in pieces and hands over the objects of its top-level array one by one, before the
 * end has arrived. feed() finds the opening bracket, read() cuts out each finished element with
 * skipValue(), and readObject() turns it into views of the bytes; an element it refuses goes to
 * Qt's parser through elementValue(). Unread bytes wait in m_pending for the next piece, while
 * m_mode and m_expect remember where reading stopped. finish() comes last and tells a list from
 * other JSON, from broken text and from text not judged here.
 */
#include "RecordReader.h"

#include "Json.h"

#include <QJsonArray>

#include <cstring>

namespace RecordReading {

namespace {

// Deeper than this, a value is left to Qt's parser, which has its own limit.
constexpr int kMaxDepth = 16;
// Whole numbers of up to 18 digits always fit 64 bits.
constexpr int kMaxDigits = 18;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of the \u escape at `at` (just after the "u"), or -1.
int escapedUnit(QByteArrayView bytes, qsizetype at)
{
    if (at + 4 > bytes.size())
        return -1;
    // Four digits build the unit from the left: "00e9" gives 0, 0, 14 and then 14 * 16 + 9 = 233,
    // which is U+00E9.
    int unit = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const int digit = hexDigit(bytes[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Characters Qt's reading treats apart from the rest (the byte-order mark) or that no text
// should hold: their strings go to Qt's parser.
bool isSetApart(char32_t c)
{
    // The last test catches the two final code points of every plane, such as U+FFFE, U+FFFF and
    // U+1FFFE.
    return c == 0xFEFF || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// The length of the well-formed UTF-8 sequence at `at` (its lead byte at least 0x80), or 0.
qsizetype utf8Sequence(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = byte(at);
    qsizetype length = 0;
    char32_t c = 0;
    // The lead byte gives the length and the top bits. 0x80 to 0xC1 can only be continuation bytes
    // or overlong forms, and from 0xF5 on the result would pass U+10FFFF. For C3 A9, 0xC3 leaves
    // 3, and 3 * 64 + 0x29 = 233.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes is refused before its missing part is read.
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = at + 1; i < at + length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and what lies past U+10FFFF are not UTF-8.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))
        || (c >= 0xD800 && c <= 0xDFFF) || isSetApart(c))
        return 0;
    return length;
}

// The string whose opening quote is at `at`: where it ends (after the closing quote), or -1.
qsizetype readString(QByteArrayView bytes, qsizetype at, ReadMember *into)
{
    bool escaped = false;
    bool ascii = true;
    qsizetype i = at + 1;
    const qsizetype size = bytes.size();
    for (;;) {
        // The plain run first: most of a text is neither quote, backslash, control nor UTF-8.
        while (i < size) {
            const uchar c = uchar(bytes[i]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++i;
        }
        if (i >= size)
            return -1;
        const uchar c = uchar(bytes[i]);
        if (c == '"')
            break;
        if (c < 0x20)
            return -1;
        if (c >= 0x80) {
            const qsizetype length = utf8Sequence(bytes, i);
            if (length == 0)
                return -1;
            ascii = false;
            i += length;
            continue;
        }
        // A backslash.
        escaped = true;
        if (i + 1 >= size)
            return -1;
        const char kind = bytes[i + 1];
        // strchr also finds the terminating zero of its list, so a zero byte after the backslash
        // has to be excluded by hand.
        if (std::strchr("\"\\/bfnrt", kind) && kind != '\0') {
            i += 2;
            continue;
        }
        if (kind != 'u')
            return -1;
        const int unit = escapedUnit(bytes, i + 2);
        if (unit < 0)
            return -1;
        i += 6;
        // A low surrogate is consumed below together with its high half, so one met here stands
        // alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return -1;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Only as the first half of a pair.
            if (i + 1 >= size || bytes[i] != '\\' || bytes[i + 1] != 'u')
                return -1;
            const int low = escapedUnit(bytes, i + 2);
            // The lower bound also catches the -1 of a malformed escape.
            if (low < 0xDC00 || low > 0xDFFF)
                return -1;
            const char32_t c32 = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
            if (isSetApart(c32))
                return -1;
            i += 6;
        } else if (unit == 0 || isSetApart(char32_t(unit))) {
            // An escaped zero character ends up here as well, so no accepted string holds one.
            return -1;
        }
    }
    if (into) {
        // A view, not a copy: it lasts only as long as the bytes it was read from. For "ab" with
        // its quote at 0, i is 3, the text is the two bytes from 1, and reading goes on at 4.
        into->text = bytes.sliced(at + 1, i - at - 1);
        into->escaped = escaped;
        into->ascii = ascii;
    }
    return i + 1;
}

// The end of the bytes counts as a delimiter. Without this check "12abc" would pass as 12 and
// "nullable" as null.
bool isDelimiter(QByteArrayView bytes, qsizetype at)
{
    if (at >= bytes.size())
        return true;
    const char c = bytes[at];
    return isSpace(c) || c == ',' || c == '}' || c == ']';
}

// A whole number written as a plain integer of at most 18 digits, or -1.
qsizetype readInteger(QByteArrayView bytes, qsizetype at, qint64 *into)
{
    qsizetype i = at;
    const bool negative = bytes[i] == '-';
    if (negative)
        ++i;
    const qsizetype digitsFrom = i;
    qint64 value = 0;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
        // Counted before the digit is taken in: a 19th could overflow.
        if (i - digitsFrom == kMaxDigits)
            return -1;
        value = value * 10 + (bytes[i] - '0');
        ++i;
    }
    const qsizetype digits = i - digitsFrom;
    // No leading zero, no "-0" (which Qt may keep as a double), nothing but a delimiter after.
    if (digits == 0 || (bytes[digitsFrom] == '0' && (digits > 1 || negative)) || !isDelimiter(bytes, i))
        return -1;
    if (into)
        *into = negative ? -value : value;
    return i;
}

qsizetype readLiteral(QByteArrayView bytes, qsizetype at, QByteArrayView word)
{
    // The length is tested first so that memcmp stays within the bytes.
    if (bytes.size() - at < word.size() || std::memcmp(bytes.data() + at, word.data(), word.size()) != 0
        || !isDelimiter(bytes, at + word.size()))
        return -1;
    return at + word.size();
}

// Declared ahead because readValue() and readContainer() call each other.
qsizetype readValue(QByteArrayView bytes, qsizetype at, ReadMember *into, int depth);

// An array or object nested in a member: read through, kept as of another kind.
qsizetype readContainer(QByteArrayView bytes, qsizetype at, int depth)
{
    // readObject() starts its members at depth 1, so sixteen nested containers are read and a
    // seventeenth makes the whole object fail.
    if (depth > kMaxDepth)
        return -1;
    const bool object = bytes[at] == '{';
    const char close = object ? '}' : ']';
    qsizetype i = skipSpace(bytes, at + 1);
    // Only here may the container close without a value. After a comma the loop demands one, so
    // "[1,]" fails: readInteger() finds no digits at the bracket.
    if (i < bytes.size() && bytes[i] == close)
        return i + 1;
    for (;;) {
        if (i >= bytes.size())
            return -1;
        if (object) {
            // Keys need not be unique in a nested object: nothing of it is read.
            if (bytes[i] != '"' || (i = readString(bytes, i, nullptr)) < 0)
                return -1;
            i = skipSpace(bytes, i);
            if (i >= bytes.size() || bytes[i] != ':')
                return -1;
            i = skipSpace(bytes, i + 1);
            if (i >= bytes.size())
                return -1;
        }
        i = readValue(bytes, i, nullptr, depth + 1);
        if (i < 0)
            return -1;
        i = skipSpace(bytes, i);
        if (i >= bytes.size())
            return -1;
        if (bytes[i] == close)
            return i + 1;
        if (bytes[i] != ',')
            return -1;
        i = skipSpace(bytes, i + 1);
    }
}

qsizetype readValue(QByteArrayView bytes, qsizetype at, ReadMember *into, int depth)
{
    // Nested values are still checked in full, but their results land in this throwaway member.
    ReadMember ignored;
    ReadMember &member = into ? *into : ignored;
    switch (bytes[at]) {
    case '"':
        // The kind is set before the value is checked; it means something only if the returned
        // position is not -1.
        member.kind = ReadMember::Kind::String;
        return readString(bytes, at, &member);
    case 't':
        member.kind = ReadMember::Kind::Bool;
        member.boolean = true;
        return readLiteral(bytes, at, "true");
    case 'f':
        member.kind = ReadMember::Kind::Bool;
        member.boolean = false;
        return readLiteral(bytes, at, "false");
    case 'n':
        member.kind = ReadMember::Kind::Null;
        return readLiteral(bytes, at, "null");
    case '{':
    case '[':
        member.kind = ReadMember::Kind::Other;
        return readContainer(bytes, at, depth);
    default:
        // Whatever starts no other kind is tried as an integer. A 7.5 therefore fails, and with it
        // the whole object, which then goes to Qt's parser with its fraction intact.
        member.kind = ReadMember::Kind::Integer;
        return readInteger(bytes, at, &member.integer);
    }
}

} // namespace

qsizetype skipSpace(QByteArrayView bytes, qsizetype at)
{
    while (at < bytes.size() && isSpace(bytes[at]))
        ++at;
    return at;
}

// Returns the position after the closing brace, or -1. It appends to members without clearing them
// and may leave a half-read entry behind on failure. The caller must make sure that a byte exists
// at `at`.
qsizetype readObject(QByteArrayView bytes, qsizetype at, ReadObject &members)
{
    if (bytes[at] != '{')
        return -1;
    qsizetype i = skipSpace(bytes, at + 1);
    if (i < bytes.size() && bytes[i] == '}')
        return i + 1;
    for (;;) {
        if (i >= bytes.size() || bytes[i] != '"')
            return -1;
        // The reference holds for this whole round, as nothing else is added to the list until the
        // next one.
        ReadMember &member = members.emplace_back();
        i = readString(bytes, i, &member);
        // A key written with escapes, or written twice, is for Qt's parser to read.
        if (i < 0 || member.escaped)
            return -1;
        member.key = member.text;
        // The loop stops short of the entry just added. member() returns the first match, so a
        // repeated key let through here would hide its later value.
        for (qsizetype k = 0; k + 1 < members.size(); ++k) {
            if (members[k].key == member.key)
                return -1;
        }
        i = skipSpace(bytes, i);
        if (i >= bytes.size() || bytes[i] != ':')
            return -1;
        i = skipSpace(bytes, i + 1);
        if (i >= bytes.size())
            return -1;
        // readString() left the key's own text and flags here. Without the reset, a number under
        // an accented key would still carry that text and ascii = false.
        member.text = {};
        member.escaped = false;
        member.ascii = true;
        i = readValue(bytes, i, &member, 1);
        if (i < 0)
            return -1;
        i = skipSpace(bytes, i);
        if (i >= bytes.size())
            return -1;
        if (bytes[i] == '}')
            return i + 1;
        if (bytes[i] != ',')
            return -1;
        i = skipSpace(bytes, i + 1);
    }
}

// Finds where a value ends without judging it: the position after it, the size for a bare value
// that runs to the end, or -1 while a string or container is open. Brackets are counted but not
// matched by kind, so "[}" counts as closed and is left for the element readers to refuse.
qsizetype skipValue(QByteArrayView bytes, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '"') {
            // Brackets and commas inside a string must not count, and the character after a
            // backslash is passed over so that \" does not close it.
            for (++i; i < bytes.size() && bytes[i] != '"'; ++i) {
                if (bytes[i] == '\\')
                    ++i;
            }
            if (i >= bytes.size())
                return -1;
            if (depth == 0)
                return i + 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // A closer at depth 0 belongs to the list around the value: in "7]" the value ends at
            // 1.
            if (depth == 0)
                return i;
            if (--depth == 0)
                return i + 1;
        } else if (depth == 0 && (c == ',' || isSpace(c))) {
            return i;
        }
    }
    return depth == 0 ? bytes.size() : -1;
}

QJsonValue elementValue(QByteArrayView element)
{
    // The brackets also keep a byte-order mark in front of an element from being dropped as if it
    // opened the whole text; inside them it makes the element invalid.
    QByteArray wrapped;
    wrapped.reserve(element.size() + 2);
    wrapped.append('[').append(element).append(']');
    const QJsonValue value = Json::fromBytes(wrapped);
    if (!value.isArray() || value.toArray().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return value.toArray().first();
}

void ListStream::feed(QByteArrayView piece)
{
    switch (m_mode) {
    case Mode::Whole:
    case Mode::Rest:
        m_pending.append(piece);
        return;
    case Mode::Done:
        // Only white space may follow the closing bracket. Anything else turns the verdict of
        // finish() into NotJson, even though the elements are already delivered.
        if (!m_garbage && skipSpace(piece, 0) != piece.size())
            m_garbage = true;
        return;
    case Mode::Starting: {
        // The piece is read where it lies; only what is left of it unread is copied.
        const bool owned = !m_pending.isEmpty();
        if (owned)
            m_pending.append(piece);
        const QByteArrayView data = owned ? QByteArrayView(m_pending) : piece;
        const auto keepAll = [&] {
            if (!owned)
                m_pending = data.toByteArray();
        };
        static constexpr QByteArrayView mark("\xEF\xBB\xBF");
        // One byte-order mark may come first, as the general way allows.
        if (data.size() < mark.size() && mark.startsWith(data))
            return keepAll();
        const qsizetype from = data.startsWith(mark) ? mark.size() : 0;
        const qsizetype at = skipSpace(data, from);
        if (at == data.size())
            return keepAll();
        // Not an array at the top: the text is only gathered from now on, and finish() answers
        // NotHere.
        if (data[at] != '[') {
            m_mode = Mode::Whole;
            return keepAll();
        }
        m_mode = Mode::Streaming;
        if (owned) {
            // Removing the bracket leaves `data` outdated, so read() gets a new view of m_pending.
            m_pending.remove(0, at + 1);
            read(m_pending, true);
        } else {
            read(data.sliced(at + 1), false);
        }
        return;
    }
    case Mode::Streaming:
        if (m_pending.isEmpty()) {
            read(piece, false);
        } else {
            // No position is kept inside an element, so an unfinished one is joined with the new
            // piece and scanned again from its start.
            m_pending.append(piece);
            read(m_pending, true);
        }
        return;
    }
}

// Leaves in m_pending just the bytes from `from` on. `owned` says that data is a view of m_pending
// itself, which then only loses its front; a caller's piece has to be copied, as it may not
// outlive the call. Data must not be used afterwards.
void ListStream::keep(QByteArrayView data, bool owned, qsizetype from)
{
    if (owned)
        m_pending.remove(0, from);
    else
        m_pending = data.sliced(from).toByteArray();
}

void ListStream::read(QByteArrayView data, bool owned)
{
    qsizetype at = 0;
    const auto rest = [&](QByteArray prefix) {
        keep(data, owned, at);
        m_restPrefix = std::move(prefix);
        m_mode = Mode::Rest;
    };
    for (;;) {
        at = skipSpace(data, at);
        if (at == data.size())
            break;
        if (m_mode == Mode::Done) {
            m_garbage = true;
            at = data.size();
            break;
        }
        // Holds only before the first element, which is what lets "[]" pass as an empty list while
        // a bracket after a comma does not.
        if (m_expect == Expect::ElementOrClose) {
            if (data[at] == ']') {
                ++at;
                m_mode = Mode::Done;
                continue;
            }
            m_expect = Expect::Element;
        }
        if (m_expect == Expect::SeparatorOrClose) {
            if (data[at] == ',') {
                ++at;
                m_expect = Expect::Element;
                continue;
            }
            if (data[at] == ']') {
                ++at;
                m_mode = Mode::Done;
                continue;
            }
            return rest("[0");
        }
        // An element.
        const qsizetype end = skipValue(data, at);
        // Not whole yet: a container or string still open, or a bare value up to the end.
        if (end < 0 || end == data.size())
            break;
        // At least one byte follows the element here: an object that closes right at the end of
        // the data is held back too, until the next piece. The element may be empty, as in
        // "[{},]", where the bracket stands in its place.
        const QByteArrayView element = data.sliced(at, end - at);
        // readObject() only appends, so the previous element's members have to go first.
        m_members.clear();
        // A refused object gives -1, which never equals the size.
        if (!element.isEmpty() && readObject(element, 0, m_members) == element.size()) {
            // The receiver gets either members or an object, and only for the length of the call:
            // the members point into data, which keep() may change afterwards.
            m_element(&m_members, nullptr);
        } else {
            const QJsonValue value = element.isEmpty() ? QJsonValue() : elementValue(element);
            // The rest starts at this element. For "[5]" finish() judges "[" + "5]"; for "[{},5]"
            // it judges "[0," + "5]", which is JSON but no list of objects; for "[{},]" it gets
            // "[0,]", which is not JSON.
            if (!value.isObject())
                return rest(m_restPrefix.isEmpty() ? QByteArray("[") : QByteArray("[0,"));
            const QJsonObject object = value.toObject();
            m_element(nullptr, &object);
        }
        // From here on, one element stands for all those read, should the rest be judged.
        m_restPrefix = "[0";
        at = end;
        m_expect = Expect::SeparatorOrClose;
    }
    if (m_mode == Mode::Done)
        m_pending.clear();
    else
        keep(data, owned, at);
}

// Call it once, after the last piece. Elements may already have been handed over when the answer
// is NotAList or NotJson, so the receiver must wait for List before counting on them.
ListStream::End ListStream::finish()
{
    switch (m_mode) {
    case Mode::Starting:
    case Mode::Whole:
        return End::NotHere;
    // The closing bracket never came.
    case Mode::Streaming:
        return End::NotJson;
    case Mode::Done:
        return m_garbage ? End::NotJson : End::List;
    case Mode::Rest: {
        const QByteArray rest = std::exchange(m_pending, {});
        return Json::fromBytes(m_restPrefix + rest).isUndefined() ? End::NotJson : End::NotAList;
    }
    }
    return End::NotJson;
}

} // namespace RecordReading

QString ReadMember::string() const
{
    if (!escaped)
        return ascii ? QString::fromLatin1(text) : QString::fromUtf8(text);
    QString out;
    // Enough for any text, since neither UTF-8 nor an escape takes fewer bytes than the UTF-16
    // units it yields.
    out.reserve(text.size());
    qsizetype plainFrom = 0;
    const auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            out.append(QString::fromUtf8(text.sliced(plainFrom, to - plainFrom)));
    };
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != '\\') {
            ++i;
            continue;
        }
        // Plain text is copied in runs: for a\nb this adds "a", the switch adds the line break,
        // and the flush after the loop adds "b".
        flushPlain(i);
        const char kind = text[i + 1];
        i += 2;
        switch (kind) {
        case 'b':
            out.append(u'\b');
            break;
        case 'f':
            out.append(u'\f');
            break;
        case 'n':
            out.append(u'\n');
            break;
        case 'r':
            out.append(u'\r');
            break;
        case 't':
            out.append(u'\t');
            break;
        case 'u': {
            // Checked when read: four hex digits, pairs whole.
            char16_t unit = 0;
            for (qsizetype k = i; k < i + 4; ++k) {
                const char c = text[k];
                // Setting bit 0x20 turns a capital into its small letter, so 'C' and 'c' both give
                // 12.
                unit = char16_t(unit * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10));
            }
            // The halves of a surrogate pair are added in two rounds and form one character again
            // side by side in the UTF-16 string.
            out.append(QChar(unit));
            i += 4;
            break;
        }
        default:
            // Quote, backslash and slash stand for themselves.
            out.append(QLatin1Char(kind));
            break;
        }
        plainFrom = i;
    }
    flushPlain(text.size());
    return out;
}
