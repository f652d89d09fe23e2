/*
 * Sorts a failed load into one of four causes and words that cause for the person. loadFailureOf
 * looks at the error's kind first and, for transport errors alone, at Qt's network code. The
 * wording functions choose a Spanish text by cause and pass it to localized, which reads the
 * language at each call, so a sentence already made keeps its language.
 */
#include "LoadFailure.h"

#include "helpers/Localization.h"

#include <QLocale>

LoadFailure loadFailureOf(const std::optional<APIError> &error)
{
    // An empty optional does not mean success: it is worded as a service error, so ask only after
    // a load has failed.
    if (!error)
        return LoadFailure::ServiceError;
    switch (error->kind) {
    case APIError::Kind::TimedOut:
    case APIError::Kind::Cancelled:
        // The person stops waiting only for a service that keeps them waiting.
        return LoadFailure::NotResponding;
    case APIError::Kind::TooLarge:
    case APIError::Kind::NotJson:
        return LoadFailure::ServiceError;
    // Only this kind goes on to the network code; the others are settled without reading it.
    case APIError::Kind::Transport:
        break;
    }
    switch (error->networkError) {
    case QNetworkReply::SslHandshakeFailedError:
        return LoadFailure::UntrustedCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return LoadFailure::NoConnection;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return LoadFailure::NotResponding;
    // Codes not listed end here, such as ContentNotFoundError, Qt's code for a 404: the service
    // was reached but gave no usable answer.
    default:
        return LoadFailure::ServiceError;
    }
}

QString loadFailureReason(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::NoConnection:
        return localized(QT_TRANSLATE_NOOP("Quelvora", "No hay conexión."));
    case LoadFailure::NotResponding:
        return localized(QT_TRANSLATE_NOOP("Quelvora", "El servicio no responde."));
    case LoadFailure::UntrustedCertificate:
        return localized(QT_TRANSLATE_NOOP("Quelvora", "El certificado del servicio no es de confianza."));
    case LoadFailure::ServiceError:
        break;
    }
    return localized(QT_TRANSLATE_NOOP("Quelvora", "El servicio ha devuelto un error."));
}

QString loadFailureReason(const std::optional<APIError> &error)
{
    return loadFailureReason(loadFailureOf(error));
}

QString keptCopyLine(LoadFailure failure, const QDateTime &since)
{
    // Whole sentences, so that each language words its cause as it needs.
    const char *line = QT_TRANSLATE_NOOP("Quelvora", "El servicio ha devuelto un error: lo descargado el %1");
    switch (failure) {
    case LoadFailure::NoConnection:
        line = QT_TRANSLATE_NOOP("Quelvora", "Sin conexión: lo descargado el %1");
        break;
    case LoadFailure::NotResponding:
        line = QT_TRANSLATE_NOOP("Quelvora", "El servicio no responde: lo descargado el %1");
        break;
    case LoadFailure::UntrustedCertificate:
        line = QT_TRANSLATE_NOOP("Quelvora",
                                 "El certificado del servicio no es de confianza: lo descargado el %1");
        break;
    // Keeps the text that line started with.
    case LoadFailure::ServiceError:
        break;
    }
    // The date goes in after the lookup, since the tables are keyed by the text with its %1 still
    // in place.
    return localized(line).arg(QLocale().toString(since, QStringLiteral("dd/MM/yyyy HH:mm")));
}
