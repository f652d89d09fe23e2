#include "Localization.h"

#include "helpers/PreferenceKeys.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"

#include <QHash>
#include <QLocale>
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
    auto candidate = std::make_shared<QTranslator>();
    if (candidate->load(QStringLiteral(":/i18n/quelvora_%1.qm").arg(language)))
        translator = std::move(candidate);
    tables.insert(language, translator);
    return translator.get();
}

const QStringList &appLanguages()
{
    static const QStringList languages = AppSettings::availableLanguages();
    return languages;
}

} // namespace

QString interfaceLanguage(const QVariant &preference, const QStringList &desktopLanguages)
{
    // A value the app never writes (another kind, a language it has no table for) is no choice.
    if (preference.typeId() == QMetaType::QString) {
        const QString chosen = preference.toString().trimmed().toLower();
        if (appLanguages().contains(chosen))
            return chosen;
    }
    // The desktop names a language with its region and script ("eu-ES", "eu-Latn-ES"); the
    // tables are by language alone. "C" and "POSIX" name none.
    for (const QString &desktop : desktopLanguages) {
        const QString language = desktop.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (appLanguages().contains(language))
            return language;
    }
    return QStringLiteral("es");
}

QString interfaceLanguage()
{
    // Read once: a running app keeps the language it started in when the desktop's changes, as
    // Qt keeps the desktop's locale.
    static const QStringList desktop = QLocale::system().uiLanguages();
    return interfaceLanguage(PreferenceStore::standard().value(PreferenceKeys::language), desktop);
}

QString localized(const char *key)
{
    if (!key)
        return QString();
    const QString spanish = QString::fromUtf8(key);
    const QString language = interfaceLanguage();
    if (language == u"es")
        return spanish;
    QTranslator *translator = translatorFor(language);
    if (!translator)
        return spanish;
    const QString translation = translator->translate("Quelvora", key);
    return translation.isEmpty() ? spanish : translation;
}
