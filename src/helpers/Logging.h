#pragma once

#include <QLoggingCategory>

// The app's own diagnostics, apart from Qt's: QT_LOGGING_RULES="quelvora.debug=true" shows the
// debug ones, "quelvora.*=false" silences them all.
Q_DECLARE_LOGGING_CATEGORY(lcQuelvora)
