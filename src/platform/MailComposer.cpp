#include "MailComposer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The mail program is looked up on every send; a desktop that has not answered by then has none.
constexpr int kHandlerQueryTimeoutMs = 3000;

// Mail wants CRLF line ends, whatever the text was typed with.
QString withCrlf(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(u"\n"_s, u"\r\n"_s);
    return text;
}

// Only the unreserved characters stay as they are.
QByteArray encoded(const QString &text, const QByteArray &keep = {})
{
    return text.toUtf8().toPercentEncoding(keep);
}

// The portal's e-mail interface: the way out of a Flatpak sandbox, which has neither the
// desktop's mail settings nor its programs.
const QString kPortalService = u"org.freedesktop.portal.Desktop"_s;
const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString kPortalEmail = u"org.freedesktop.portal.Email"_s;

// Owns the mail programs that are still running once they have the message, so that they go on
// running while the app does; an app that quits ends the ones it started (the mail program
// xdg-open waits for is a process of its own and stays).
class HandOvers final : public QObject
{
public:
    using QObject::QObject;
    ~HandOvers() override
    {
        const auto running = findChildren<QProcess *>(Qt::FindDirectChildrenOnly);
        for (QProcess *process : running) {
            process->disconnect();
            process->kill();
            process->waitForFinished();
        }
    }

    static HandOvers *instance()
    {
        static QPointer<HandOvers> keeper;
        if (!keeper)
            keeper = new HandOvers(QCoreApplication::instance());
        return keeper;
    }
};

// Asks `program` beside the event loop: a slow desktop keeps the window drawing, and a hung one
// is given up on after the time-out. `answer` hears whether it ran and exited 0, and what it
// wrote; once, and not once `context` is gone.
void askProgram(const QString &program, const QStringList &arguments, QObject *context,
                std::function<void(bool ok, const QByteArray &output)> answer)
{
    // Owned by the application until it has answered, so it goes with it at the latest.
    auto *query = new QProcess(QCoreApplication::instance());
    query->setStandardInputFile(QProcess::nullDevice());
    query->setStandardErrorFile(QProcess::nullDevice());
    auto *limit = new QTimer(query);
    limit->setSingleShot(true);
    const QPointer<QObject> guard(context);
    auto done = std::make_shared<bool>(false);
    const auto finish = [query, guard, answer, done](bool ok, const QByteArray &output) {
        if (*done)
            return;
        *done = true;
        query->disconnect();
        if (query->state() != QProcess::NotRunning)
            query->kill();
        query->deleteLater();
        if (guard)
            answer(ok, output);
    };
    QObject::connect(limit, &QTimer::timeout, query, [finish] { finish(false, {}); });
    QObject::connect(query, &QProcess::errorOccurred, query, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false, {});
    });
    QObject::connect(
        query, &QProcess::finished, query, [query, finish](int exitCode, QProcess::ExitStatus status) {
            finish(status == QProcess::NormalExit && exitCode == 0, query->readAllStandardOutput());
        });
    limit->start(kHandlerQueryTimeoutMs);
    query->start(program, arguments);
}

class DesktopMailComposer final : public MailComposer
{
public:
    explicit DesktopMailComposer(QString sandboxMarker) : m_sandboxMarker(std::move(sandboxMarker)) {}

    void canSendMail(QObject *context, std::function<void(bool)> answer) override
    {
        if (sandboxed()) {
            askPortal(context, std::move(answer));
            return;
        }
        // xdg-email knows the mail settings of the desktops it detects (KDE's and GNOME's are
        // not xdg-mime's), so its being here is as far as the question can go; a mail program
        // it then cannot start is the same alert, after the attempt.
        if (!QStandardPaths::findExecutable(u"xdg-email"_s).isEmpty()) {
            answer(true);
            return;
        }
        const QString mime = QStandardPaths::findExecutable(u"xdg-mime"_s);
        if (mime.isEmpty()) {
            answer(false);
            return;
        }
        askProgram(
            mime, {u"query"_s, u"default"_s, u"x-scheme-handler/mailto"_s}, context,
            [answer](bool ok, const QByteArray &output) { answer(ok && !output.trimmed().isEmpty()); });
    }

protected:
    void handOver(const MailMessage &message, const QUrl &link, std::function<void(bool)> handedOver) override
    {
        if (sandboxed()) {
            composeThroughPortal(message, std::move(handedOver));
            return;
        }
        QString program = QStandardPaths::findExecutable(u"xdg-email"_s);
        if (program.isEmpty())
            program = QStandardPaths::findExecutable(u"xdg-open"_s);
        if (program.isEmpty()) {
            handedOver(false);
            return;
        }
        auto *run = new QProcess(HandOvers::instance());
        run->setStandardInputFile(QProcess::nullDevice());
        // Nothing reads what it writes: a pipe left full would stall the mail program.
        run->setStandardOutputFile(QProcess::nullDevice());
        run->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        auto *window = new QTimer(run);
        window->setSingleShot(true);
        auto told = std::make_shared<bool>(false);
        const auto tell = [handedOver, told](bool taken) {
            if (!std::exchange(*told, true))
                handedOver(taken);
        };
        QObject::connect(window, &QTimer::timeout, run, [tell] { tell(true); });
        QObject::connect(run, &QProcess::errorOccurred, run, [run, tell](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                tell(false);
                run->deleteLater();
            }
        });
        QObject::connect(run, &QProcess::finished, run,
                         [run, tell](int exitCode, QProcess::ExitStatus status) {
                             tell(status == QProcess::NormalExit && exitCode == 0);
                             run->deleteLater();
                         });
        window->start(handOverMs());
        // The link is one argument of a program started directly, never a line for a shell;
        // it starts "mailto:", so no program reads it as an option.
        run->start(program, {QString::fromLatin1(link.toEncoded())});
    }

private:
    bool sandboxed() const { return QFile::exists(m_sandboxMarker); }

    static void askPortal(QObject *context, std::function<void(bool)> answer)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !context) {
            answer(false);
            return;
        }
        QDBusMessage ask = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                          u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
        ask << kPortalEmail << u"version"_s;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, kHandlerQueryTimeoutMs), context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                         [watcher, answer](QDBusPendingCallWatcher *) {
                             watcher->deleteLater();
                             answer(!watcher->isError());
                         });
    }

    void composeThroughPortal(const MailMessage &message, std::function<void(bool)> handedOver)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            handedOver(false);
            return;
        }
        QDBusMessage compose =
            QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalEmail, u"ComposeEmail"_s);
        // The fields go as they are: no link, so no encoding for the portal to undo.
        const QVariantMap options{{u"addresses"_s, message.toRecipients},
                                  {u"subject"_s, message.subject},
                                  {u"body"_s, message.body}};
        compose << QString() << options;
        auto *watcher =
            new QDBusPendingCallWatcher(bus.asyncCall(compose, handOverMs()), HandOvers::instance());
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [watcher, handedOver](QDBusPendingCallWatcher *) {
                             watcher->deleteLater();
                             handedOver(!watcher->isError());
                         });
    }

    QString m_sandboxMarker;
};

} // namespace

QString MailMessage::plainText() const
{
    return u"Para: "_s + toRecipients.join(u", "_s) + u"\nAsunto: "_s + subject + u"\n\n"_s + body;
}

QByteArray MailComposer::mailtoLink(const MailMessage &message)
{
    QByteArray link = "mailto:";
    for (qsizetype i = 0; i < message.toRecipients.size(); ++i) {
        if (i > 0)
            link += ',';
        // The at sign separates the address's own parts, so it stays literal.
        link += encoded(message.toRecipients.at(i), "@");
    }
    link += "?subject=" + encoded(message.subject);
    link += "&body=" + encoded(withCrlf(message.body));
    return link;
}

void MailComposer::compose(const MailMessage &message, QObject *context, std::function<void(Result)> done)
{
    const QUrl link = QUrl::fromEncoded(mailtoLink(message), QUrl::StrictMode);
    if (!link.isValid()) {
        done(Result::Failed);
        return;
    }
    // What the desktop passes on is the link's encoded form, so that is what must fit.
    if (link.toEncoded().size() > kMaxLinkBytes) {
        done(Result::TooLong);
        return;
    }
    const QPointer<QObject> guard(context);
    handOver(message, link, [guard, done](bool handedOver) {
        if (guard)
            done(handedOver ? Result::Opened : Result::Failed);
    });
}

MailComposer &MailComposer::system()
{
    static DesktopMailComposer composer(QStringLiteral("/.flatpak-info"));
    return composer;
}

std::unique_ptr<MailComposer> MailComposer::desktop(const QString &sandboxMarker)
{
    return std::make_unique<DesktopMailComposer>(sandboxMarker);
}
