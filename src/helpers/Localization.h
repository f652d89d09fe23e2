#pragma once

#include <QString>

// The text to show for a fixed Spanish text: its translation in the language the "language"
// preference names, or the Spanish text itself when there is no such preference, no table for
// that language, or no entry for the text.
QString localized(const QString &key);
