#pragma once

#include "platform/MailComposer.h"

#include <QString>

// What the contact form holds, apart from the screen that shows it: the checks send runs and
// the message it then writes, as plain functions of the five texts.
struct ContactForm
{
    QString email;
    QString size;
    QString cnae;
    QString comunidad;
    QString consulta;

    // Every field without its leading and trailing blanks, as the screen shows it back at send.
    ContactForm trimmed() const;

    // The alert text (its untranslated key) of the first field that does not pass, in the
    // form's order, or null when all do. The fields are taken as they are: send trims them
    // first.
    const char *problem() const;

    // The message to the office's mailbox, its labels fixed: the office reads every message in
    // one language.
    MailMessage message(const QString &mailbox) const;

    bool operator==(const ContactForm &) const = default;
};
