#include "DateUtil.h"

#include <QDateTime>
#include <QRegularExpression>

QString DateUtil::convertDate(const QString &text)
{
    return convertDate(text, QLocale::system(), QTimeZone::systemTimeZone());
}

QString DateUtil::convertDate(const QString &text, const QLocale &locale, const QTimeZone &zone)
{
    // QDateTime::fromString forgives more than the service's one form (single digits, blanks),
    // so the shape is checked first; fromString then refuses impossible dates (2018-02-30).
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return {};
    QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    if (!moment.isValid())
        return {};
    moment.setTimeZone(QTimeZone::utc());
    const QDateTime local = moment.toTimeZone(zone);
    const QString month = locale.toString(local, QStringLiteral("MMM")).toUpper();
    return month + locale.toString(local, QStringLiteral("' 'dd', 'yyyy"));
}
