#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// A plain-text message for the user's own mail program to open, ready to edit and send.
struct MailMessage
{
    QStringList toRecipients;
    QString subject;
    QString body;

    // The whole message as one text to paste into any mail: who it is for, its subject, then
    // the body after an empty line. The labels stay Spanish, as the body's own do.
    QString plainText() const;
};

// The desktop's way of writing a mail: it hands a message to whichever program handles
// mailto: links. Nothing is sent from here; the user sends it from that program.
class MailComposer
{
public:
    enum class Result {
        Opened,
        // Longer than a link can carry: opening it would cut the message short.
        TooLong,
        Failed,
    };

    // Linux hands the link to the mail program as one argument, and the kernel caps one
    // argument at 128 KiB with its terminating zero.
    static constexpr qsizetype kMaxLinkBytes = 128 * 1024 - 1;

    virtual ~MailComposer() = default;

    // Whether there is a mail program to take a message. Finding out may take a while (the
    // desktop asks a program of its own), so the answer comes through `answer`, on this thread,
    // at once or later; never once `context` is gone.
    virtual void canSendMail(QObject *context, std::function<void(bool)> answer) = 0;

    // Opens the message in the mail program, whole or not at all.
    Result compose(const MailMessage &message);

    // The message as a mailto: link. Every value is percent-encoded as UTF-8 (blanks as %20,
    // line breaks as %0D%0A, and each of & ? # % = + escaped), so no text can add a recipient,
    // a header or a parameter.
    static QByteArray mailtoLink(const MailMessage &message);

    // The one that asks the desktop.
    static MailComposer &system();

protected:
    virtual bool openLink(const QUrl &link) = 0;
};
