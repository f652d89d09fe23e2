#pragma once

#include "platform/MailComposer.h"
#include "ui/ViewController.h"

#include <QString>
#include <QStringList>

class MailComposeViewController;

// How a compose screen ended: the message went to the mail program, or it could not.
enum class MailComposeResult { Opened, Failed };

// Hears that a compose screen has done its work; it is then for the receiver to dismiss it.
class MailComposeViewControllerDelegate
{
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    virtual void mailComposeControllerDidFinish(MailComposeViewController *controller,
                                                MailComposeResult result) = 0;
};

// The mail composer of this platform: presented full screen, it hands its message to the
// user's mail program as it first appears, says so if that cannot be done, and then reports
// that it has finished. The writing and sending happen in the mail program, outside the app.
class MailComposeViewController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens compose mail in C++")

public:
    explicit MailComposeViewController(MailComposer &composer, QObject *parent = nullptr);

    // The answer comes later, or at once; not once `context` is gone.
    static void canSendMail(MailComposer &composer, QObject *context, std::function<void(bool)> answer)
    {
        composer.canSendMail(context, std::move(answer));
    }

    // Says on `screen` that the mail program cannot take `message`, with the address to write to
    // instead and a button that copies the whole message, so the enquiry still reaches the office
    // through whatever mail the person has.
    static void showCannotSendAlert(ViewController *screen, const MailMessage &message);
    // The same, for any reason `why` the mail program did not take it.
    static void showUntakenMessageAlert(ViewController *screen, const QString &why,
                                        const MailMessage &message);

    // Not owned; the screen that presents the composer outlives it.
    void setMailComposeDelegate(MailComposeViewControllerDelegate *delegate) { m_delegate = delegate; }
    void setToRecipients(const QStringList &recipients) { m_message.toRecipients = recipients; }
    void setSubject(const QString &subject) { m_message.subject = subject; }
    // Plain text: a mailto: link carries no other kind.
    void setMessageBody(const QString &body) { m_message.body = body; }
    const MailMessage &message() const { return m_message; }

protected:
    void viewWillAppear(bool animated) override;

private:
    void finish(MailComposeResult result);

    MailComposer &m_composer;
    MailComposeViewControllerDelegate *m_delegate = nullptr;
    MailMessage m_message;
    bool m_handedOver = false;
};
