// Bytes as the five fields of the contact form and the office's mailbox: the checks send runs,
// the message it writes and the mailto: link that carries it. Checks that trimming is done once
// and for all, that a form that passes has every field, and that no field can leave its place
// in the link: the link is ASCII, parses, and gives back exactly one recipient, the subject and
// the body, each as written (line ends as CRLF).

#include "FuzzSupport.h"
#include "controllers/contact/ContactForm.h"
#include "platform/MailComposer.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

QString field(const QByteArray &bytes)
{
    // Odd first byte: UTF-16 for every character, else UTF-8 for the typed kind.
    if (!bytes.isEmpty() && (bytes.at(0) & 1))
        return FuzzSupport::utf16(bytes.mid(1));
    return QString::fromUtf8(bytes.mid(1));
}

// What a text is once sent as UTF-8: an unpaired surrogate cannot be.
QString sendable(const QString &text)
{
    return QString::fromUtf8(text.toUtf8());
}

QString crlf(QString text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r') {
            result += QStringLiteral("\r\n");
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (text.at(i) == u'\n') {
            result += QStringLiteral("\r\n");
        } else {
            result += text.at(i);
        }
    }
    return result;
}

bool linkCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~' || c == '%';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = FuzzSupport::parts(FuzzSupport::bytes(data, size), 6);
    const ContactForm typed{field(parts[0]), field(parts[1]), field(parts[2]), field(parts[3]),
                            field(parts[4])};
    const QString mailbox = field(parts[5]);

    const ContactForm form = typed.trimmed();
    FUZZ_CHECK(form.trimmed() == form);
    const char *problem = form.problem();
    if (!problem) {
        FUZZ_CHECK(!form.email.isEmpty() && form.email.contains(u'@'));
        FUZZ_CHECK(!form.size.isEmpty() && !form.cnae.isEmpty() && !form.comunidad.isEmpty()
                   && !form.consulta.isEmpty());
    }

    const MailMessage message = form.message(mailbox);
    FUZZ_CHECK(message.toRecipients == QStringList{mailbox});
    for (const QString *part : {&form.email, &form.size, &form.cnae, &form.comunidad, &form.consulta})
        FUZZ_CHECK(message.body.contains(*part));

    const QByteArray link = MailComposer::mailtoLink(message);
    FUZZ_CHECK(link.startsWith("mailto:"));
    const qsizetype query = link.indexOf('?');
    FUZZ_CHECK(query > 0);
    // Only the link's own punctuation is left unencoded: one '?', one '&', two '='.
    FUZZ_CHECK(link.count('?') == 1 && link.count('&') == 1 && link.count('=') == 2);
    for (qsizetype i = 7; i < link.size(); ++i) {
        const char c = link.at(i);
        FUZZ_CHECK(linkCharacter(c) || c == '@' || c == '?' || c == '&' || c == '=');
        if (c == '%') {
            FUZZ_CHECK(i + 2 < link.size() && isxdigit(link.at(i + 1)) && isxdigit(link.at(i + 2)));
        }
    }

    // Cut where the link's own punctuation is and decoded by hand, not by QUrl, which leaves
    // some characters (noncharacters, a byte-order mark) encoded when it shows a part.
    const qsizetype amp = link.indexOf('&');
    FUZZ_CHECK(link.mid(query, 9) == "?subject=" && link.mid(amp, 6) == "&body=");
    const auto decoded = [](const QByteArray &part) {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    FUZZ_CHECK(decoded(link.mid(7, query - 7)) == sendable(mailbox));
    FUZZ_CHECK(decoded(link.mid(query + 9, amp - query - 9)) == message.subject);
    FUZZ_CHECK(decoded(link.mid(amp + 6)) == crlf(sendable(message.body)));

    // What the mail program is handed: the link as QUrl reads it, with the same two parameters.
    const QUrl url = QUrl::fromEncoded(link, QUrl::StrictMode);
    FUZZ_CHECK(url.isValid());
    FUZZ_CHECK(url.scheme() == QStringLiteral("mailto"));
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems();
    FUZZ_CHECK(items.size() == 2 && items.at(0).first == QStringLiteral("subject")
               && items.at(1).first == QStringLiteral("body"));
    return 0;
}
