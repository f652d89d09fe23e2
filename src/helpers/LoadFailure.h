#pragma once

#include "network/APIError.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Why something could not be loaded, as the person is told it: no way to the service, a service
// that kept silent (or was given up on), an answer that was an error or not what was asked for,
// or a certificate the app does not trust.
enum class LoadFailure { NoConnection, NotResponding, ServiceError, UntrustedCertificate };

LoadFailure loadFailureOf(const std::optional<APIError> &error);

// The failure in a sentence, under "No se ha podido cargar la lista.".
QString loadFailureReason(LoadFailure failure);
QString loadFailureReason(const std::optional<APIError> &error);

// The one line over whatever is shown from an earlier download in place of what did not come
// (a list's rows, a document, a page): why, and when that copy was made.
QString keptCopyLine(LoadFailure failure, const QDateTime &since);
