#include "Localization.h"

#include "helpers/PreferenceKeys.h"
#include "platform/PreferenceStore.h"

#include <QHash>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>

namespace {

// Tables are read once per language; the preference is read on every lookup, so a change of
// language shows at the next text.
QTranslator *translatorFor(const QString &language)
{
    static QHash<QString, std::shared_ptr<QTranslator>> tables;
    const auto found = tables.constFind(language);
    if (found != tables.cend())
        return found->get();

    std::shared_ptr<QTranslator> translator;
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8})?$"));
    if (plainName.match(language).hasMatch()) {
        auto candidate = std::make_shared<QTranslator>();
        if (candidate->load(QStringLiteral(":/i18n/quelvora_%1.qm").arg(language)))
            translator = std::move(candidate);
    }
    tables.insert(language, translator);
    return translator.get();
}

} // namespace

QString localized(const char *key)
{
    if (!key)
        return QString();
    const QString spanish = QString::fromUtf8(key);
    const QVariant language = PreferenceStore::standard().value(PreferenceKeys::language);
    if (language.typeId() != QMetaType::QString || language.toString().isEmpty())
        return spanish;
    QTranslator *translator = translatorFor(language.toString());
    if (!translator)
        return spanish;
    const QString translation = translator->translate("Quelvora", key);
    return translation.isEmpty() ? spanish : translation;
}
