#include "MailComposeViewController.h"

#include "helpers/Alerts.h"
#include "helpers/Localization.h"
#include "ui/AlertController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>

using namespace Qt::StringLiterals;

MailComposeViewController::MailComposeViewController(MailComposer &composer, QObject *parent)
    : ViewController(u"MailComposePage"_s, parent),
      m_composer(composer)
{}

void MailComposeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // It appears again only if something covered it meanwhile; the message goes out once.
    if (m_handedOver)
        return;
    m_handedOver = true;

    // The layer stays up, dimming the app, until the mail program has the message or has
    // failed to take it: the form must not go before then.
    m_composer.compose(m_message, this, [this](MailComposer::Result result) {
        MailComposeResult outcome = MailComposeResult::Opened;
        switch (result) {
        case MailComposer::Result::Opened:
            break;
        case MailComposer::Result::TooLong:
            outcome = MailComposeResult::Failed;
            // Copied, the whole message still reaches the office, however long.
            showUntakenMessageAlert(
                this,
                localized(QT_TRANSLATE_NOOP("Quelvora",
                                            "El mensaje es demasiado largo para abrirlo en el programa de "
                                            "correo. Acorta la consulta e inténtalo de nuevo.")),
                m_message);
            break;
        case MailComposer::Result::Failed:
            outcome = MailComposeResult::Failed;
            showCannotSendAlert(this, m_message);
            break;
        }
        // The presentation may still be under way here; the receiver dismisses once it is over.
        QMetaObject::invokeMethod(
            this, [this, outcome] { finish(outcome); }, Qt::QueuedConnection);
    });
}

void MailComposeViewController::finish(MailComposeResult result)
{
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinish(this, result);
}

void MailComposeViewController::showCannotSendAlert(ViewController *screen, const MailMessage &message)
{
    showUntakenMessageAlert(screen, localized(QT_TRANSLATE_NOOP("Quelvora", "No se puede enviar el email")),
                            message);
}

void MailComposeViewController::showUntakenMessageAlert(ViewController *screen, const QString &why,
                                                        const MailMessage &message)
{
    if (!screen)
        return;
    const QString text =
        why + u'\n'
        + localized(QT_TRANSLATE_NOOP("Quelvora", "Escribe a %1.")).arg(message.toRecipients.join(u", "_s));
    auto *alert = new AlertController(localized(QT_TRANSLATE_NOOP("Quelvora", "ATENCIÓN")), text, screen);
    // The alert stays, so the address is still there to read once the message is copied; the
    // button says it has been.
    alert->addAction(
        {localized(QT_TRANSLATE_NOOP("Quelvora", "Copiar mensaje")), AlertController::ActionStyle::Default,
         [alert, message] {
             // A process without a GUI has no clipboard to hand it to.
             if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
                 QGuiApplication::clipboard()->setText(message.plainText());
             alert->setActionTitle(0, localized(QT_TRANSLATE_NOOP("Quelvora", "Mensaje copiado")));
         },
         true});
    // Back or Escape says "OK": leaving the alert copies nothing.
    alert->addAction({QStringLiteral("OK"), AlertController::ActionStyle::Cancel, {}});
    screen->presentAlert(alert);
}
