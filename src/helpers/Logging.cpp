/*
 * Defines the logging category that filter rules address as "quelvora".
 */
#include "Logging.h"

Q_LOGGING_CATEGORY(lcQuelvora, "quelvora")
