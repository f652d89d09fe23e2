// A text as a news row's date, shown in Spanish and in Madrid's time (which has summer time, so
// the hour the clocks skip is reachable), with the process's own zone Madrid's as well. Checks
// that exactly the real instants of the one form "yyyy-MM-ddTHH:mm:ss" give a date, and that
// the date shown is the local date of that instant, "MMM dd, yyyy" with the month upper-cased.

#include "FuzzSupport.h"
#include "controllers/news/DateUtil.h"

#include <QDateTime>

#include <cstdlib>

namespace {

int digits(const QString &text, qsizetype from, qsizetype count, bool &ok)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            ok = false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The instant the text names, read without Qt's parser.
std::optional<QDateTime> instant(const QString &text)
{
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T'
        || text.at(13) != u':' || text.at(16) != u':')
        return std::nullopt;
    bool ok = true;
    const int year = digits(text, 0, 4, ok);
    const int month = digits(text, 5, 2, ok);
    const int day = digits(text, 8, 2, ok);
    const int hour = digits(text, 11, 2, ok);
    const int minute = digits(text, 14, 2, ok);
    const int second = digits(text, 17, 2, ok);
    if (!ok || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("TZ", "Europe/Madrid", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    static const QTimeZone madrid("Europe/Madrid");
    FUZZ_CHECK(madrid.isValid());

    // Odd first byte: the rest as UTF-16, for every character; else as Latin-1, so the form
    // itself is easy to reach.
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const QString text = !bytes.isEmpty() && (bytes.at(0) & 1) ? FuzzSupport::utf16(bytes.mid(1))
                                                               : QString::fromLatin1(bytes.mid(1));

    const QString shown = DateUtil::convertDate(text, spanish, madrid);
    const std::optional<QDateTime> moment = instant(text);
    FUZZ_CHECK(shown.isEmpty() == !moment.has_value());
    if (!moment)
        return 0;

    const QDate local = moment->toTimeZone(madrid).date();
    const QString expected = spanish.standaloneMonthName(local.month(), QLocale::ShortFormat).toUpper() + u' '
                             + QStringLiteral("%1").arg(local.day(), 2, 10, QLatin1Char('0')) + u", "
                             + (local.year() < 0 ? QStringLiteral("-") : QString())
                             + QStringLiteral("%1").arg(std::abs(local.year()), 4, 10, QLatin1Char('0'));
    FUZZ_CHECK(shown == expected);
    return 0;
}
