#include "MailComposer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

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

class DesktopMailComposer final : public MailComposer
{
public:
    void canSendMail(QObject *context, std::function<void(bool)> answer) override
    {
        const QString program = QStandardPaths::findExecutable(u"xdg-mime"_s);
        if (program.isEmpty()) {
            answer(false);
            return;
        }
        // The query runs beside the event loop: a slow desktop keeps the window drawing, and a
        // hung one is given up on after the time-out.
        // Owned by the application until it has answered, so it goes with it at the latest.
        auto *query = new QProcess(QCoreApplication::instance());
        query->setStandardInputFile(QProcess::nullDevice());
        query->setStandardErrorFile(QProcess::nullDevice());
        auto *limit = new QTimer(query);
        limit->setSingleShot(true);
        const QPointer<QObject> guard(context);
        auto done = std::make_shared<bool>(false);
        const auto finish = [query, guard, answer, done](bool canSend) {
            if (*done)
                return;
            *done = true;
            query->disconnect();
            if (query->state() != QProcess::NotRunning)
                query->kill();
            query->deleteLater();
            if (guard)
                answer(canSend);
        };
        QObject::connect(limit, &QTimer::timeout, query, [finish] { finish(false); });
        QObject::connect(query, &QProcess::errorOccurred, query, [finish](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                finish(false);
        });
        QObject::connect(query, &QProcess::finished, query,
                         [query, finish](int exitCode, QProcess::ExitStatus status) {
                             finish(status == QProcess::NormalExit && exitCode == 0
                                    && !query->readAllStandardOutput().trimmed().isEmpty());
                         });
        limit->start(kHandlerQueryTimeoutMs);
        query->start(program, {u"query"_s, u"default"_s, u"x-scheme-handler/mailto"_s});
    }

protected:
    bool openLink(const QUrl &link) override { return QDesktopServices::openUrl(link); }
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

MailComposer::Result MailComposer::compose(const MailMessage &message)
{
    const QUrl link = QUrl::fromEncoded(mailtoLink(message), QUrl::StrictMode);
    if (!link.isValid())
        return Result::Failed;
    // What the desktop passes on is the link's encoded form, so that is what must fit.
    if (link.toEncoded().size() > kMaxLinkBytes)
        return Result::TooLong;
    return openLink(link) ? Result::Opened : Result::Failed;
}

MailComposer &MailComposer::system()
{
    static DesktopMailComposer composer;
    return composer;
}
