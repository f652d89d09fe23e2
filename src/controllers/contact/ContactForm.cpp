/*
 * Decides whether a contact enquiry can go and turns it into a mail. The caller takes a trimmed()
 * copy, asks problem() for the first field that fails and, on null, builds the mail with
 * message(), which checks nothing itself. All of them only read the form's texts.
 */
#include "ContactForm.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Only a plain decimal integer can read as no workers at all: an optional sign and ASCII
// digits that fit 64 bits. Anything else, a word included, is some answer to the question.
bool readsAsZero(const QString &text)
{
    // A sign is skipped only as the first character: "-0" and "+000" read as zero, while a lone
    // "+" has no digits after it and counts as an answer.
    const qsizetype start = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    if (text.size() == start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    }
    // Twenty nines pass the digit check but overflow 64 bits, so ok is false and the size counts
    // as given.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok && value == 0;
}

bool looksLikeEmail(const QString &text)
{
    static const QRegularExpression pattern(u"[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.isValid() && pattern.match(text).hasMatch();
}

} // namespace

ContactForm ContactForm::trimmed() const
{
    return {email.trimmed(), size.trimmed(), cnae.trimmed(), comunidad.trimmed(), consulta.trimmed()};
}

// The presence checks use isEmpty(), so a field of blanks passes them unless trimmed() ran first.
const char *ContactForm::problem() const
{
    if (email.isEmpty())
        return QT_TRANSLATE_NOOP("Quelvora", "Debe introducir el correo electrónico");
    if (!looksLikeEmail(email))
        return QT_TRANSLATE_NOOP("Quelvora", "El formato del email no es correcto");
    if (size.isEmpty() || readsAsZero(size))
        return QT_TRANSLATE_NOOP("Quelvora", "Debe introducir el tamaño de la empresa");
    if (cnae.isEmpty())
        return QT_TRANSLATE_NOOP("Quelvora", "Debe introducir el CNAE");
    if (comunidad.isEmpty())
        return QT_TRANSLATE_NOOP("Quelvora", "Debe introducir la comunidad");
    if (consulta.isEmpty())
        return QT_TRANSLATE_NOOP("Quelvora", "Debe introducir el motivo de la consulta");
    return nullptr;
}

MailMessage ContactForm::message(const QString &mailbox) const
{
    const QString body = u"Correo electrónico: "_s + email + u"\nTamaño de la empresa: "_s + size
                         + u"\nCNAE: "_s + cnae + u"\nComunidad: "_s + comunidad + u"\n\nConsulta:\n"_s
                         + consulta;
    return MailMessage{{mailbox}, u"Formulario APP Prevención Quelvora"_s, body};
}
