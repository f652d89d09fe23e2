#pragma once

#include <QLocale>
#include <QString>
#include <QTimeZone>

// The date of a news row: "yyyy-MM-ddTHH:mm:ss" in UTC shown as "MMM dd, yyyy" in the interface
// language and the device's time zone, the month upper-cased ("ENE 07, 2018"). A text of another
// form gives the empty text.
class DateUtil
{
public:
    static QString convertDate(const QString &text);
    static QString convertDate(const QString &text, const QLocale &locale, const QTimeZone &zone);

    DateUtil() = delete;
};
