#include "FakeComposer.h"
#include "TestSupport.h"

#include "platform/MailComposer.h"

#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString kMailbox = u"oficina@quelvora.example"_s;
const QString kSubject = u"Formulario APP Prevención Quelvora"_s;

// A mail program's reading of a link: the address, then each parameter, percent-decoded as
// UTF-8 with CRLF line ends read as line feeds. "+" is a plus here, as RFC 6068 has it.
struct Decoded
{
    QString to;
    QMap<QString, QString> fields;
    int parameterCount = 0;
};

Decoded decode(const QByteArray &link)
{
    Decoded decoded;
    const QByteArray rest = link.mid(int(qstrlen("mailto:")));
    const qsizetype question = rest.indexOf('?');
    decoded.to = QString::fromUtf8(QByteArray::fromPercentEncoding(rest.left(question)));
    const QList<QByteArray> parameters = rest.mid(question + 1).split('&');
    decoded.parameterCount = int(parameters.size());
    for (const QByteArray &parameter : parameters) {
        const qsizetype equals = parameter.indexOf('=');
        QString value = QString::fromUtf8(QByteArray::fromPercentEncoding(parameter.mid(equals + 1)));
        value.replace(u"\r\n"_s, u"\n"_s);
        decoded.fields.insert(QString::fromLatin1(parameter.left(equals)), value);
    }
    return decoded;
}

} // namespace

Q_DECLARE_METATYPE(MailComposer::Result)

class MailComposerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void smallMessageLink();
    void valuesCannotEscapeTheirField_data();
    void valuesCannotEscapeTheirField();
    void lengthLimit_data();
    void lengthLimit();
};

void MailComposerTest::smallMessageLink()
{
    const MailMessage message{{kMailbox}, kSubject, u"CNAE: 4121\n\nConsulta:\nHola"_s};
    QCOMPARE(MailComposer::mailtoLink(message),
             QByteArray("mailto:oficina@quelvora.example"
                        "?subject=Formulario%20APP%20Prevenci%C3%B3n%20Quelvora"
                        "&body=CNAE%3A%204121%0D%0A%0D%0AConsulta%3A%0D%0AHola"));
}

void MailComposerTest::valuesCannotEscapeTheirField_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expectedBody");

    QTest::newRow("accents, headers, parameters, fragment, plus")
        << u"¿Qué hago? Añadid &cc=jefe@empresa.es&bcc=x@y.es #3\nsubject=Otro 50% a+b\nFin"_s
        << u"¿Qué hago? Añadid &cc=jefe@empresa.es&bcc=x@y.es #3\nsubject=Otro 50% a+b\nFin"_s;
    QTest::newRow("CRLF and lone CR become line breaks") << u"uno\r\ndos\rtres\n"_s << u"uno\ndos\ntres\n"_s;
    QTest::newRow("an already encoded text stays literal")
        << u"%0D%0Acc%3Dx%40y.es"_s << u"%0D%0Acc%3Dx%40y.es"_s;
    QTest::newRow("emoji and other scripts")
        << u"👩‍🔧 Ελλάδα 日本"_s << u"👩‍🔧 Ελλάδα 日本"_s;
}

void MailComposerTest::valuesCannotEscapeTheirField()
{
    QFETCH(QString, body);
    QFETCH(QString, expectedBody);
    const MailMessage message{{kMailbox}, kSubject, body};
    const QByteArray link = MailComposer::mailtoLink(message);

    // Only the link's own delimiters are left bare.
    QCOMPARE(link.count('?'), 1);
    QCOMPARE(link.count('&'), 1);
    QCOMPARE(link.count('='), 2);
    QVERIFY(!link.contains('#'));
    QVERIFY(!link.contains('+'));
    QVERIFY(!link.contains(' '));
    QVERIFY(!link.contains('\n') && !link.contains('\r'));
    for (const char c : link)
        QVERIFY2(c > 0x20 && c < 0x7F, link.constData());
    if (body.contains(u'\n'))
        QVERIFY(link.contains("%0D%0A"));

    const Decoded decoded = decode(link);
    QCOMPARE(decoded.to, kMailbox);
    QCOMPARE(decoded.parameterCount, 2);
    QCOMPARE(decoded.fields.value(u"subject"_s), kSubject);
    QCOMPARE(decoded.fields.value(u"body"_s), expectedBody);

    // The desktop gets the link exactly as made.
    FakeComposer composer;
    QCOMPARE(composer.compose(message), MailComposer::Result::Opened);
    QCOMPARE(composer.opened.size(), 1);
    QCOMPARE(composer.opened.first().toEncoded(), link);
}

void MailComposerTest::lengthLimit_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<MailComposer::Result>("expected");

    QTest::newRow("exactly the most one argument holds") << 0 << MailComposer::Result::Opened;
    QTest::newRow("one byte more") << 1 << MailComposer::Result::TooLong;
    QTest::newRow("one encoded character more") << -1 << MailComposer::Result::TooLong;
}

void MailComposerTest::lengthLimit()
{
    QFETCH(int, extra);
    QFETCH(MailComposer::Result, expected);
    const MailMessage empty{{kMailbox}, kSubject, {}};
    const qsizetype room = MailComposer::kMaxLinkBytes - MailComposer::mailtoLink(empty).size();
    // -1: fill the room with "a"s but the last, then add one "ñ" (six bytes once encoded).
    const QString body = extra >= 0 ? QString(room + extra, u'a') : QString(room - 1, u'a') + u"ñ"_s;

    FakeComposer composer;
    QCOMPARE(composer.compose({{kMailbox}, kSubject, body}), expected);
    QCOMPARE(composer.opened.size(), expected == MailComposer::Result::Opened ? 1 : 0);
    if (!composer.opened.isEmpty())
        QCOMPARE(composer.opened.first().toEncoded().size(), MailComposer::kMaxLinkBytes);
}

QTEST_GUILESS_MAIN(MailComposerTest)
#include "tst_mailcomposer.moc"
