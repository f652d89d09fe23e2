#pragma once

#include <QString>

// The text to show for a fixed Spanish text: its translation in the language the "language"
// preference names, or the Spanish text itself when there is no such preference, no table for
// that language, or no entry for the text.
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
