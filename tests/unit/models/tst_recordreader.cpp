/*
 * Compares two ways from bytes to records: readRecordList and the piecewise RecordListReader on
 * one side, Json::fromBytes followed by makeList on the other. The parsed path is the reference,
 * so the table holds bodies and no expected records. Probe offers one field for each kind of
 * value, and describe turns its records into text lines to compare. A RecordListReader is fed the
 * pieces in order, finished once, and then asked for its list or for the whole body, depending on
 * the End value it returned.
 */
#include "models/Json.h"
#include "models/RecordReader.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A record with a field of every kind a record may have.
struct Probe
{
    std::optional<QString> s;
    std::optional<qint64> i;
    std::optional<double> d;
    std::optional<bool> b;
    // The same key again, kept as a Text.
    std::optional<Text> t;

    static std::shared_ptr<Probe> make() { return std::make_shared<Probe>(); }
    // Ties each field to its JSON key. Both s and t read the key "s", so a reader that stopped at
    // the first field matching a key would leave t absent and fail the comparison.
    void mapping(const Mapper &map)
    {
        map.read(s, QLatin1StringView("s"));
        map.read(i, QLatin1StringView("i"));
        map.read(d, QLatin1StringView("d"));
        map.read(b, QLatin1StringView("b"));
        map.read(t, QLatin1StringView("s"));
    }
};

template<typename T>
QString show(const std::optional<T> &value)
{
    // An absent value is a bare dash, whereas a text gets quotes, so the text "-" cannot pass for
    // an absent one.
    if (!value)
        return u"-"_s;
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, Text>)
        return u'"' + QString(*value) + u'"';
    else
        return QVariant::fromValue(*value).toString();
}

// The body [{"s":"a","i":1}] becomes the single line "a" 1 - - "a", where the last part is t.
std::optional<QStringList> describe(const std::optional<RecordList<Probe>> &list)
{
    if (!list)
        return std::nullopt;
    QStringList lines;
    for (const auto &r : *list)
        lines.append(show(r->s) + u' ' + show(r->i) + u' ' + show(r->d) + u' ' + show(r->b) + u' '
                     + show(r->t));
    return lines;
}

} // namespace

// Reading a list straight from the bytes gives exactly what parsing them and mapping the value
// gives, for every form a body may take, and gives up (leaving it to the parsed value) only
// where the body is no list.
class RecordReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void sameRecordsAsTheParsedValue_data()
    {
        QTest::addColumn<QByteArray>("body");
        // A literal becomes a QByteArray that ends at its first zero byte, so a body holding a raw
        // one would be cut short unnoticed.
        const auto row = [](const char *name, const QByteArray &body) { QTest::newRow(name) << body; };
        // Lists.
        row("empty", "[]");
        row("empty, spaced", " \n[ \t]\r\n");
        row("byte-order mark", "\xEF\xBB\xBF[{\"s\":\"a\"}]");
        row("every kind", "[{\"s\":\"texto\",\"i\":-42,\"d\":3,\"b\":true},{\"b\":false}]");
        row("empty object", "[{},{ }]");
        row("spaced", " [ { \"s\" : \"a\" , \"i\" : 1 } , { } ] ");
        row("accents and emoji", "[{\"s\":\"Ñandú año \xF0\x9F\x98\x80\"}]");
        row("escapes", "[{\"s\":\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t \\u00f1 \\ud83d\\ude00 \\u20AC\"}]");
        row("kinds a field cannot take", "[{\"s\":5,\"i\":\"5\",\"d\":null,\"b\":\"true\"}]");
        // Values like these have to be passed over up to their matching close, inner commas,
        // colons and repeated keys included, before the next key of the record can be read.
        row("nested values", "[{\"s\":{\"x\":[1,{\"y\":null}],\"x\":2},\"i\":[],\"d\":{}}]");
        row("unknown keys", "[{\"otra\":\"x\",\"s\":\"y\",\"extra\":[true]}]");
        // An 18-digit number cannot overflow a qint64, whose largest value, 9223372036854775807,
        // has 19 digits. Of the longer numbers further down, 1234567890123456789 still fits and
        // 12345678901234567890 does not.
        row("0 and the largest 18 digits",
            "[{\"i\":0},{\"i\":999999999999999999},{\"i\":-999999999999999999}]");
        // Forms read by Qt's parser alone, element by element.
        row("fraction and exponent", "[{\"i\":7.0,\"d\":2.5},{\"i\":7e0},{\"i\":1E2,\"d\":-0.5e-3}]");
        row("19 and 20 digits", "[{\"i\":1234567890123456789},{\"i\":12345678901234567890}]");
        row("a long number", "[{\"i\":-" + QByteArray(120, '6') + ".5e18}]");
        row("minus zero", "[{\"i\":-0,\"d\":-0}]");
        row("key written twice", "[{\"s\":\"a\",\"s\":\"b\",\"i\":1,\"i\":\"x\"}]");
        row("key with an escape", "[{\"\\u0073\":\"x\"}]");
        row("U+0000 escaped", "[{\"s\":\"a\\u0000b\"}]");
        row("U+FEFF raw", "[{\"s\":\"\xEF\xBB\xBFx\"}]");
        row("U+FEFF escaped", "[{\"s\":\"\\ufeffx\"}]");
        row("noncharacter", "[{\"s\":\"\xEF\xBF\xBE\"}]");
        row("deep nesting", "[{\"s\":" + QByteArray(40, '[') + QByteArray(40, ']') + "}]");
        row("plain element after an odd one", "[{\"i\":1.5},{\"s\":\"x\"}]");
        // No list, or not JSON.
        row("nothing", "");
        row("spaces", "  ");
        row("object", "{\"s\":\"a\"}");
        row("fragment", "12");
        row("array of numbers", "[1,2]");
        row("object then number", "[{},1]");
        row("null element", "[null]");
        row("trailing comma", "[{},]");
        row("missing comma", "[{} {}]");
        row("garbage after", "[{}] x");
        row("two arrays", "[][]");
        row("unterminated", "[{\"s\":\"a\"}");
        row("unterminated string", "[{\"s\":\"a}]");
        row("missing colon", "[{\"s\" \"a\"}]");
        row("bare word value", "[{\"s\":tru}]");
        row("leading zero", "[{\"i\":01}]");
        row("lone high surrogate", "[{\"s\":\"\\ud800\"}]");
        row("lone low surrogate", "[{\"s\":\"\\udc00x\"}]");
        row("bad escape", "[{\"s\":\"\\x\"}]");
        row("short unicode escape", "[{\"s\":\"\\u12\"}]");
        // C3 announces a two-byte character, but 28 does not continue it. In the next two rows C0
        // AF is a needlessly long form of "/" and ED A0 80 encodes the surrogate D800; UTF-8
        // forbids both.
        row("invalid UTF-8", "[{\"s\":\"\xC3\x28\"}]");
        row("overlong UTF-8", "[{\"s\":\"\xC0\xAF\"}]");
        row("encoded surrogate", "[{\"s\":\"\xED\xA0\x80\"}]");
        row("raw control character", "[{\"s\":\"a\tb\"}]");
        row("byte-order mark inside", "[\xEF\xBB\xBF{}]");
        row("two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[]");
    }
    void sameRecordsAsTheParsedValue()
    {
        QFETCH(QByteArray, body);
        const QJsonValue value = Json::fromBytes(body);
        const auto parsed = describe(makeList<Probe>(value));
        const auto direct = describe(readRecordList<Probe>(body));
        // QCOMPARE leaves the function on a mismatch, so *parsed below is reached only when both
        // lists exist.
        QCOMPARE(direct.has_value(), parsed.has_value());
        if (direct)
            QCOMPARE(*direct, *parsed);

        // The same however the body is cut into pieces as it arrives.
        using End = RecordReading::ListStream::End;
        // Size 1 splits every multi-byte character and escape. With size 5 the 8-byte body [{},{
        // }] arrives as 5 and 3 bytes, qMin shortening the last piece. An empty body is never fed
        // and goes straight to finish().
        for (const qsizetype pieceSize : {1, 2, 3, 5, 64}) {
            RecordListReader<Probe> reader;
            for (qsizetype at = 0; at < body.size(); at += pieceSize)
                reader.feed(QByteArrayView(body).sliced(at, qMin(pieceSize, body.size() - at)));
            const End end = reader.finish();
            const QString context = u"pieces of %1"_s.arg(pieceSize);
            // Each outcome must agree with the parser: NotJson requires an undefined value,
            // NotAList a valid one that is no list. There is no default, so an End value added
            // later would go unchecked.
            switch (end) {
            case End::List:
                QVERIFY2(parsed, qPrintable(context));
                QCOMPARE(*describe(reader.takeList()), *parsed);
                break;
            case End::NotAList:
                QVERIFY2(!parsed && !value.isUndefined(), qPrintable(context));
                break;
            case End::NotJson:
                QVERIFY2(value.isUndefined(), qPrintable(context));
                break;
            case End::NotHere:
                // Handed back whole, for the parser.
                QVERIFY2(!parsed, qPrintable(context));
                QCOMPARE(reader.takeWhole(), body);
                break;
            }
        }
    }

    // A body cut anywhere is no list, as the parser has it too.
    void cutBodiesAreNoList()
    {
        const QByteArray body =
            "[{\"s\":\"Ñandú \\u00f1\",\"i\":12,\"d\":1.5,\"b\":true,\"n\":[{\"x\":null}]},{\"s\":\"b\"}]";
        for (qsizetype cut = 0; cut < body.size(); ++cut) {
            const QByteArray part = body.left(cut);
            QVERIFY2(!readRecordList<Probe>(part), part.constData());
        }
        // Shows that the refusals above came from the cuts and not from a fault in the body
        // itself.
        QVERIFY(readRecordList<Probe>(body));
    }
};

QTEST_GUILESS_MAIN(RecordReaderTest)
#include "tst_recordreader.moc"
