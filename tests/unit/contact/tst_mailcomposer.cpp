#include "FakeComposer.h"
#include "TestSupport.h"

#include "platform/MailComposer.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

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

// A folder that is the whole PATH while it lives, holding stand-ins for the desktop's programs.
class StandIns
{
public:
    StandIns() : m_path(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(m_dir.path())); }
    ~StandIns() { qputenv("PATH", m_path); }
    StandIns(const StandIns &) = delete;
    StandIns &operator=(const StandIns &) = delete;

    bool add(const QString &name, const QByteArray &body)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("#!/bin/sh\n" + body);
        file.close();
        return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QByteArray quoted(const QString &name) const { return '\'' + QFile::encodeName(file(name)) + '\''; }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// The desktop portal's e-mail interface, pretended, on the session bus: notes what it is given,
// and takes it or refuses it.
class FakeEmailPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Email")
    Q_PROPERTY(uint version READ version)

public:
    bool refuses = false;
    std::optional<QVariantMap> given;

    uint version() const { return 4; }

public slots:
    QDBusObjectPath ComposeEmail(const QString &parentWindow, const QVariantMap &options)
    {
        Q_UNUSED(parentWindow)
        given = options;
        if (refuses)
            sendErrorReply(QDBusError::AccessDenied, u"no"_s);
        return QDBusObjectPath(u"/org/freedesktop/portal/desktop/request/1_1/t"_s);
    }
};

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
    void desktopCanSend_data();
    void desktopCanSend();
    void desktopHandOver_data();
    void desktopHandOver();
    void portal_data();
    void portal();

private:
    // Registers the pretended portal as the desktop's; false when the bus has none to give
    // (no session bus, or a real portal on it).
    bool ownPortal(FakeEmailPortal &portal);
};

bool MailComposerTest::ownPortal(FakeEmailPortal &portal)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected()
           && bus.registerObject(u"/org/freedesktop/portal/desktop"_s, &portal,
                                 QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
           && bus.registerService(u"org.freedesktop.portal.Desktop"_s);
}

// The desktop is asked only what it can answer: outside a sandbox xdg-email (which knows the
// desktops' own mail settings) or else xdg-mime's handler; in one, the portal.
void MailComposerTest::desktopCanSend_data()
{
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<bool>("expected");
    QTest::newRow("xdg-email") << QStringList{u"xdg-email"_s} << QByteArray() << true;
    QTest::newRow("xdg-mime names a handler") << QStringList{u"xdg-mime"_s} << "mail.desktop"_ba << true;
    QTest::newRow("xdg-mime names none") << QStringList{u"xdg-mime"_s} << QByteArray() << false;
    QTest::newRow("only xdg-open") << QStringList{u"xdg-open"_s} << QByteArray() << false;
    QTest::newRow("nothing") << QStringList{} << QByteArray() << false;
}

void MailComposerTest::desktopCanSend()
{
    QFETCH(QStringList, programs);
    QFETCH(QByteArray, handler);
    QFETCH(bool, expected);
    StandIns standIns;
    for (const QString &program : std::as_const(programs))
        QVERIFY(standIns.add(program, "printf '%s' '" + handler + "'\n"));
    const auto composer = MailComposer::desktop(standIns.file(u"no-sandbox"_s));
    std::optional<bool> answer;
    composer->canSendMail(this, [&answer](bool canSend) { answer = canSend; });
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, expected);
}

// A mail program that cannot start, or gives up within the hand-over time, did not take the
// message; one that is still running then, or is done and content, did.
void MailComposerTest::desktopHandOver_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("exit");
    QTest::addColumn<MailComposer::Result>("expected");
    QTest::newRow("xdg-email exits 4") << u"xdg-email"_s << "exit 4"_ba << MailComposer::Result::Failed;
    QTest::newRow("xdg-email exits 0") << u"xdg-email"_s << "exit 0"_ba << MailComposer::Result::Opened;
    QTest::newRow("xdg-email keeps running")
        << u"xdg-email"_s << QByteArray() << MailComposer::Result::Opened;
    QTest::newRow("xdg-open exits 4") << u"xdg-open"_s << "exit 4"_ba << MailComposer::Result::Failed;
    QTest::newRow("xdg-open keeps running") << u"xdg-open"_s << QByteArray() << MailComposer::Result::Opened;
    QTest::newRow("killed") << u"xdg-email"_s << "kill -9 $$"_ba << MailComposer::Result::Failed;
    QTest::newRow("cannot start") << u"xdg-email"_s << "-"_ba << MailComposer::Result::Failed;
    QTest::newRow("no program") << QString() << QByteArray() << MailComposer::Result::Failed;
}

void MailComposerTest::desktopHandOver()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, exit);
    QFETCH(MailComposer::Result, expected);
    StandIns standIns;
    const bool keepsRunning = !program.isEmpty() && exit.isEmpty();
    if (exit == "-") {
        // Found on the PATH, but not a program the system can start.
        QVERIFY(standIns.add(program, {}));
        QFile file(standIns.file(program));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x7f"
                   "ELF not really");
    } else if (!program.isEmpty()) {
        // Notes the arguments it was given, one a line; one that keeps running does so until
        // the test lets it go.
        const QByteArray note =
            "for argument; do printf '%s\\n' \"$argument\" >> " + standIns.quoted(u"args"_s) + "; done\n";
        const QByteArray wait = ": > " + standIns.quoted(u"hold"_s) + "\nwhile [ -e "
                                + standIns.quoted(u"hold"_s) + " ]; do /bin/sleep 0.05; done\nprintf done > "
                                + standIns.quoted(u"ended"_s) + "\n";
        QVERIFY(standIns.add(program, note + (keepsRunning ? wait : exit + '\n')));
    }
    const auto composer = MailComposer::desktop(standIns.file(u"no-sandbox"_s));
    // "Still running after the hand-over time" holds however slowly the machine runs the
    // stand-in; every other row must see its program end first, however slowly.
    composer->setHandOverMs(keepsRunning ? 20 : TestSupport::patience);
    const MailMessage message{{kMailbox}, kSubject, u"Línea uno\nlínea dos & 100%"_s};
    std::optional<MailComposer::Result> result;
    composer->compose(message, this, [&result](MailComposer::Result r) { result = r; });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, expected);
    if (!program.isEmpty() && exit != "-") {
        // The link whole, as the one argument.
        QTRY_VERIFY(QFile::exists(standIns.file(u"args"_s)));
        QFile args(standIns.file(u"args"_s));
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(args.readAll(), MailComposer::mailtoLink(message) + '\n');
    }
    if (keepsRunning) {
        // Handed over, the mail program runs on; here it is let go and seen to end.
        QTRY_VERIFY(QFile::exists(standIns.file(u"hold"_s)));
        QVERIFY(QFile::remove(standIns.file(u"hold"_s)));
        QTRY_VERIFY(QFile::exists(standIns.file(u"ended"_s)));
    }
}

// In a sandbox the portal takes the message's fields (no link to decode), and its refusal is a
// failure; with no portal, nothing can send.
void MailComposerTest::portal_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("refuses");
    QTest::newRow("takes it") << true << false;
    QTest::newRow("refuses it") << true << true;
    QTest::newRow("no portal") << false << false;
}

void MailComposerTest::portal()
{
    QFETCH(bool, present);
    QFETCH(bool, refuses);
    FakeEmailPortal portal;
    portal.refuses = refuses;
    const auto unregister = qScopeGuard([] {
        QDBusConnection::sessionBus().unregisterService(u"org.freedesktop.portal.Desktop"_s);
        QDBusConnection::sessionBus().unregisterObject(u"/org/freedesktop/portal/desktop"_s);
    });
    if (present && !ownPortal(portal))
        QSKIP("no session bus of the test's own (the ctest run tst_mailcomposer_bus has one)");
    if (!present && !QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus");
    // Inside the sandbox the desktop's programs are out of reach, even when they are here.
    StandIns standIns;
    QVERIFY(standIns.add(u"xdg-email"_s, "exit 0\n"));
    QVERIFY(standIns.add(u"flatpak-info"_s, {}));
    const auto composer = MailComposer::desktop(standIns.file(u"flatpak-info"_s));

    std::optional<bool> answer;
    composer->canSendMail(this, [&answer](bool canSend) { answer = canSend; });
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, present);

    const MailMessage message{{kMailbox}, kSubject, u"Correo electrónico: a@b.example\n\nConsulta:\n¿&?"_s};
    std::optional<MailComposer::Result> result;
    composer->compose(message, this, [&result](MailComposer::Result r) { result = r; });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, present && !refuses ? MailComposer::Result::Opened : MailComposer::Result::Failed);
    QCOMPARE(portal.given.has_value(), present);
    if (present) {
        QCOMPARE(qdbus_cast<QStringList>(portal.given->value(u"addresses"_s)), QStringList{kMailbox});
        QCOMPARE(portal.given->value(u"subject"_s).toString(), kSubject);
        QCOMPARE(portal.given->value(u"body"_s).toString(), message.body);
    }
}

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
    std::optional<MailComposer::Result> result;
    composer.compose(message, this, [&result](MailComposer::Result r) { result = r; });
    QCOMPARE(result, MailComposer::Result::Opened);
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
    std::optional<MailComposer::Result> result;
    composer.compose({{kMailbox}, kSubject, body}, this, [&result](MailComposer::Result r) { result = r; });
    QCOMPARE(result, expected);
    QCOMPARE(composer.opened.size(), expected == MailComposer::Result::Opened ? 1 : 0);
    if (!composer.opened.isEmpty())
        QCOMPARE(composer.opened.first().toEncoded().size(), MailComposer::kMaxLinkBytes);
}

QTEST_GUILESS_MAIN(MailComposerTest)
#include "tst_mailcomposer.moc"
