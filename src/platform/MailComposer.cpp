#include "MailComposer.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The mail program is looked up on every send, and the send waits for the answer.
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
    bool canSendMail() override
    {
        const QString program = QStandardPaths::findExecutable(u"xdg-mime"_s);
        if (program.isEmpty())
            return false;
        QProcess query;
        query.setStandardInputFile(QProcess::nullDevice());
        query.start(program, {u"query"_s, u"default"_s, u"x-scheme-handler/mailto"_s});
        if (!query.waitForFinished(kHandlerQueryTimeoutMs)) {
            query.kill();
            query.waitForFinished();
            return false;
        }
        return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
               && !query.readAllStandardOutput().trimmed().isEmpty();
    }

protected:
    bool openLink(const QUrl &link) override { return QDesktopServices::openUrl(link); }
};

} // namespace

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
