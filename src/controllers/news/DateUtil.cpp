#include "DateUtil.h"

#include "helpers/Localization.h"

#include <QDateTime>
#include <QRegularExpression>

QString DateUtil::convertDate(const QString &text)
{
    // The month in the words of the screen around it, not of the machine's locale: a Basque
    // screen on a desktop whose dates are English would show "DEC" among Basque texts.
    return convertDate(text, QLocale(interfaceLanguage()), QTimeZone::systemTimeZone());
}

QString DateUtil::convertDate(const QString &text, const QLocale &locale, const QTimeZone &zone)
{
    // QDateTime::fromString forgives more than the service's one form (single digits, blanks),
    // so the shape is checked first; fromString then refuses impossible dates (2018-02-30).
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return {};
    // The date and the time are read apart and put together in UTC: read as one, the text would
    // first be taken as local time, and a UTC time that falls in the hour the local clocks skip
    // in spring would not exist.
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return {};
    const QDateTime local = QDateTime(date, time, QTimeZone::utc()).toTimeZone(zone);
    // The month stands before the day, on its own: the form a date's text uses would bring its
    // preposition along in some languages (Catalan "de gen.").
    const QString month = locale.standaloneMonthName(local.date().month(), QLocale::ShortFormat).toUpper();
    return month + locale.toString(local, QStringLiteral("' 'dd', 'yyyy"));
}
