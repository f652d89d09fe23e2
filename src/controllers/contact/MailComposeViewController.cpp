#include "MailComposeViewController.h"

#include "helpers/Alerts.h"
#include "helpers/Localization.h"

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

    MailComposeResult outcome = MailComposeResult::Opened;
    switch (m_composer.compose(m_message)) {
    case MailComposer::Result::Opened:
        break;
    case MailComposer::Result::TooLong:
        outcome = MailComposeResult::Failed;
        showMessageAlert(this, localized(u"ATENCIÓN"_s),
                         localized(u"El mensaje es demasiado largo para abrirlo en el programa de correo. "
                                   u"Acorta la consulta e inténtalo de nuevo."_s));
        break;
    case MailComposer::Result::Failed:
        outcome = MailComposeResult::Failed;
        showMessageAlert(this, localized(u"ATENCIÓN"_s), localized(u"No se puede enviar el email"_s));
        break;
    }
    // The presentation is still under way here; the receiver dismisses once it is over.
    QMetaObject::invokeMethod(
        this, [this, outcome] { finish(outcome); }, Qt::QueuedConnection);
}

void MailComposeViewController::finish(MailComposeResult result)
{
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinish(this, result);
}
