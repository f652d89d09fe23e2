/*
 * Runs the contact form from typing to the mail program. Edits to the limited inputs are judged by
 * textFieldShouldChangeCharacters(), and the community arrives from the pushed picker through
 * didSelectItem(). send() first writes the trimmed texts back and checks them, then asks whether
 * mail can be sent and presents a composer, whose result comes back to
 * mailComposeControllerDidFinish(). The fields themselves hold the state, and form() takes a fresh
 * copy of them at each stage, so the trimming must come before the message is built.
 */
#include "ContactViewController.h"

#include "controllers/contact/ContactForm.h"
#include "controllers/contact/TextFieldEditValidator.h"
#include "controllers/news/SearchViewController.h"
#include "helpers/Alerts.h"
#include "helpers/LabelStyle.h"
#include "helpers/Localization.h"
#include "helpers/ShownText.h"
#include "platform/AppSettings.h"
#include "platform/MailComposer.h"
#include "ui/NavigationController.h"
#include "ui/Storyboard.h"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

// The validators are built from the field pointers, and members are initialised in the order the
// class declares them: the text fields must stay declared before the validators, or these would
// receive unset pointers.
ContactViewController::ContactViewController(QObject *parent)
    : ViewController(u"ContactPage"_s, parent),
      m_scrollView(new ScrollView(this)),
      m_infoLabel(new Label(this)),
      m_formLabel(new Label(this)),
      m_emailTextField(new TextField(this)),
      m_numTextField(new TextField(this)),
      m_cnaeTextField(new TextField(this)),
      m_comunidadTextField(new TextField(this)),
      m_consultaTextView(new TextView(this)),
      m_emailView(new View(this)),
      m_numView(new View(this)),
      m_cnaeView(new View(this)),
      m_comunidadView(new View(this)),
      m_consultaView(new View(this)),
      m_sendButton(new Button(this)),
      m_emailValidator(new TextFieldEditValidator(m_emailTextField, this, this)),
      m_numValidator(new TextFieldEditValidator(m_numTextField, this, this)),
      m_cnaeValidator(new TextFieldEditValidator(m_cnaeTextField, this, this)),
      m_composer(&MailComposer::system())
{
    setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Contacto")));
    m_comunidadName = localized(QT_TRANSLATE_NOOP("Quelvora", "Comunidad autónoma"));
    m_requiredDescription = localized(QT_TRANSLATE_NOOP("Quelvora", "obligatorio"));
    // The screen's own wording, as its layout carries it; set-up styles it but leaves it be.
    m_infoLabel->setText(localized(QT_TRANSLATE_NOOP(
        "Quelvora",
        "¿Tienes dudas sobre la prevención de riesgos laborales en tu empresa? Cuéntanos tu caso "
        "con este formulario: el equipo técnico de la oficina estudiará tu consulta y te responderá "
        "por correo electrónico lo antes posible.")));
    connect(m_sendButton, &Button::tapped, this, &ContactViewController::send);
}

void ContactViewController::viewDidLoad()
{
    ViewController::viewDidLoad();

    // The community has no limit: it only ever holds a name from the picker.
    m_emailTextField->setDelegate(this);
    m_numTextField->setDelegate(this);
    m_cnaeTextField->setDelegate(this);
    m_consultaTextView->setDelegate(this);

    applyParagraphStyle(m_infoLabel, Label::AlignLeft, 5, 0);
    m_formLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "Formulario de contacto")));

    m_emailTextField->setPlaceholder(localized(QT_TRANSLATE_NOOP("Quelvora", "Correo electrónico")));
    m_numTextField->setPlaceholder(
        localized(QT_TRANSLATE_NOOP("Quelvora", "Tamaño de la Empresa (nº trabajadores)")));
    m_cnaeTextField->setPlaceholder(localized(QT_TRANSLATE_NOOP("Quelvora", "CNAE")));
    m_comunidadTextField->setPlaceholder(localized(QT_TRANSLATE_NOOP("Quelvora", "Seleccione la comunidad")));
    m_consultaTextView->setPlaceholder(localized(QT_TRANSLATE_NOOP("Quelvora", "Consulta*")));

    m_sendButton->setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Enviar")));
}

void ContactViewController::clearForm()
{
    m_emailTextField->setText(QString());
    m_numTextField->setText(QString());
    m_cnaeTextField->setText(QString());
    m_comunidadTextField->setText(QString());
    m_consultaTextView->setText(QString());
    // The top of the content rests at minus the inset, not at zero: with a top inset of 20 the
    // offset is -20, and zero would leave the content's start under the inset.
    const QMarginsF inset = m_scrollView->adjustedContentInset();
    m_scrollView->setContentOffset(QPointF(-inset.left(), -inset.top()), true);
}

void ContactViewController::search()
{
    emit endEditing();

    NavigationController *navigation = navigationController();
    Storyboard *storyboard = Storyboard::named(u"Main"_s);
    if (!navigation || !storyboard)
        return;
    ViewController *scene = storyboard->instantiateViewController(u"Search"_s);
    auto *picker = qobject_cast<SearchViewController *>(scene);
    if (!picker) {
        // A scene of another type is never pushed, so it is deleted here; if the storyboard gave
        // null, the delete does nothing.
        delete scene;
        return;
    }
    picker->setType(u"comunidad"_s);
    // A company is in one community: "all" is no answer here.
    picker->setIsAll(false);
    picker->setDelegate(this);
    navigation->pushViewController(picker, true);
}

void ContactViewController::didSelectItem(const QString &type, qint64 id, const QString &name)
{
    // The picker is opened here for communities alone, so the type tells nothing new, and the
    // message needs only the name.
    Q_UNUSED(type)
    Q_UNUSED(id)
    m_comunidadTextField->setText(ShownText::line(name));
}

qsizetype ContactViewController::perceivedLength(const QString &text)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at 0 and each step lands on the end of one cluster, so the steps before -1
    // are the count: "e" plus a combining accent is two code units but one step. An empty text
    // gives 0.
    qsizetype count = 0;
    while (clusters.toNextBoundary() != -1)
        ++count;
    return count;
}

bool ContactViewController::textFieldShouldChangeCharacters(TextField *field, int start, int length,
                                                            const QString &replacement)
{
    const QString current = field->text();
    // A range outside the text is refused before it is used. The length is compared with what is
    // left after start, so the sum cannot overflow: in a text of 4, start 2 with length 3 fails
    // because only 2 remain.
    if (start < 0 || length < 0 || start > current.size() || length > current.size() - start)
        return false;
    QString proposed = current;
    proposed.replace(start, length, replacement);
    // The limit applies to the text after the edit, not to what is inserted: with 98 characters in
    // the field, pasting 3 over a selected one gives 100 and is taken, while pasting 3 at the
    // cursor gives 101 and is refused whole.
    return perceivedLength(proposed) <= kMaxFieldLength;
}

void ContactViewController::send()
{
    emit endEditing();
    if (validateForm())
        composeMail();
}

void ContactViewController::alert(const char *messageKey)
{
    showMessageAlert(this, localized(QT_TRANSLATE_NOOP("Quelvora", "ATENCIÓN")), localized(messageKey));
}

ContactForm ContactViewController::form() const
{
    return {m_emailTextField->text(), m_numTextField->text(), m_cnaeTextField->text(),
            m_comunidadTextField->text(), m_consultaTextView->text()};
}

bool ContactViewController::validateForm()
{
    // The trimmed texts go back into the fields even when a check then fails. composeMail() reads
    // the fields again, so this is also what keeps the blanks out of the mail.
    const ContactForm trimmed = form().trimmed();
    m_emailTextField->setText(trimmed.email);
    m_numTextField->setText(trimmed.size);
    m_cnaeTextField->setText(trimmed.cnae);
    m_comunidadTextField->setText(trimmed.comunidad);
    m_consultaTextView->setText(trimmed.consulta);

    const char *problem = trimmed.problem();
    if (!problem)
        return true;
    alert(problem);
    return false;
}

void ContactViewController::composeMail()
{
    // One question to the desktop at a time: a second press while it is out changes nothing.
    if (m_askingForMailProgram)
        return;
    // Set before the question goes out, because the answer may come at once: set afterwards, it
    // would overwrite the reset in the callback and block every later send.
    m_askingForMailProgram = true;
    // The message as checked now; the answer may come after a moment.
    const MailMessage message = form().message(AppSettings::current().mailbox);
    MailComposeViewController::canSendMail(*m_composer, this, [this, message](bool canSend) {
        m_askingForMailProgram = false;
        if (!canSend) {
            MailComposeViewController::showCannotSendAlert(this, message);
            return;
        }

        // The delegate and the whole message are set before presenting, since the composer hands
        // its message over as it first appears and later changes would not reach the mail program.
        auto *composer = new MailComposeViewController(*m_composer);
        composer->setMailComposeDelegate(this);
        composer->setToRecipients(message.toRecipients);
        composer->setSubject(message.subject);
        composer->setMessageBody(message.body);
        presentViewController(composer, true);
    });
}

// The composer does not close itself, so it is dismissed for either result; only the opened one
// goes on to empty the form.
void ContactViewController::mailComposeControllerDidFinish(MailComposeViewController *controller,
                                                           MailComposeResult result)
{
    controller->dismissViewController(true);
    // The composer has said why the message did not go; the text stays for another try.
    if (result == MailComposeResult::Failed)
        return;
    // The mail program holds the enquiry now, and the person sends it from there: the form is
    // done with it, and says where it went.
    clearForm();
    showMessageAlert(
        this, localized(QT_TRANSLATE_NOOP("Quelvora", "Mensaje preparado")),
        localized(QT_TRANSLATE_NOOP("Quelvora",
                                    "Tu consulta está lista en tu programa de correo. Envíala desde allí.")));
}
