#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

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
// mailto: links (xdg-email, else xdg-open), or to the desktop portal's e-mail interface when
// the app runs sandboxed. Nothing is sent from here; the user sends it from that program.
class MailComposer
{
public:
    enum class Result {
        // The mail program has it: started and still running after the hand-over time, or
        // done with it and happy.
        Opened,
        // Longer than a link can carry: opening it would cut the message short.
        TooLong,
        // Nothing took it: no program to start, or one that gave up within the hand-over time.
        Failed,
    };

    // xdg-open without a desktop it knows waits for the mail program to exit, and a program
    // that cannot start fails within moments; one still running by then has the message.
    static constexpr int kHandOverMs = 5000;

    // Linux hands the link to the mail program as one argument, and the kernel caps one
    // argument at 128 KiB with its terminating zero.
    static constexpr qsizetype kMaxLinkBytes = 128 * 1024 - 1;

    virtual ~MailComposer() = default;

    // Whether there is a mail program to take a message. Finding out may take a while (the
    // desktop asks a program of its own), so the answer comes through `answer`, on this thread,
    // at once or later; never once `context` is gone.
    virtual void canSendMail(QObject *context, std::function<void(bool)> answer) = 0;

    // Opens the message in the mail program, whole or not at all. How it went comes through
    // `done`, on this thread, once: at once for a message that cannot go, within the hand-over
    // time otherwise; never once `context` is gone.
    void compose(const MailMessage &message, QObject *context, std::function<void(Result)> done);

    int handOverMs() const { return m_handOverMs; }
    // Tests that need a mail program "still running" after the hand-over time shorten it
    // instead of waiting for it.
    void setHandOverMs(int milliseconds) { m_handOverMs = milliseconds; }

    // The message as a mailto: link. Every value is percent-encoded as UTF-8 (blanks as %20,
    // line breaks as %0D%0A, and each of & ? # % = + escaped), so no text can add a recipient,
    // a header or a parameter.
    static QByteArray mailtoLink(const MailMessage &message);

    // The one that asks the desktop.
    static MailComposer &system();
    // Another like it; `sandboxMarker` is the file whose presence says the app runs in a
    // Flatpak sandbox, where only the portal reaches a mail program.
    static std::unique_ptr<MailComposer>
    desktop(const QString &sandboxMarker = QStringLiteral("/.flatpak-info"));

protected:
    // Hands `message`, written as `link`, to the mail program; `handedOver` says whether it
    // took it, at once or later, once.
    virtual void handOver(const MailMessage &message, const QUrl &link,
                          std::function<void(bool handedOver)> handedOver) = 0;

private:
    int m_handOverMs = kHandOverMs;
};
