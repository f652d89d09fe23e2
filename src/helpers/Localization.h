#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The language the app's texts are shown in, one of AppSettings::availableLanguages(): the one
// the "language" preference names, when it names one of them; else the first of the desktop's
// languages, in the person's order of preference, that the app has; else Spanish ("es"). Dates
// follow it too, so that a screen never mixes the words of two languages.
QString interfaceLanguage();
// The same choice from a preference's value and the desktop's languages as QLocale lists them
// (QLocale::uiLanguages(): "eu", "eu-ES" …).
QString interfaceLanguage(const QVariant &preference, const QStringList &desktopLanguages);

// The text to show for a fixed Spanish text: its translation in the interface language, or the
// Spanish text itself when that language is Spanish or its table has no entry for the text.
//
// The key is the Spanish text as UTF-8, marked where it is written so that lupdate files it
// under the tables' one context:
//
//     localized(QT_TRANSLATE_NOOP("Quelvora", "Cargando"))
//
// A text handed on before it is looked up (a tab title, an alert message) travels as that
// marked const char *. A null key gives the null text.
QString localized(const char *key);

// A QString key would be a text lupdate never saw, so it would never get a translation.
QString localized(const QString &key) = delete;
