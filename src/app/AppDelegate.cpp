/*
 * Runs the start-up steps in a fixed order: the overlay's settings, then the stored catalogs and
 * preferences, then the crash reporter.
 */
#include "AppDelegate.h"

#include "helpers/OverlaySettings.h"
#include "helpers/PreferenceKeys.h"
#include "platform/CatalogStore.h"
#include "platform/CrashReporter.h"
#include "platform/PreferenceStore.h"
#include "ui/ProgressOverlay.h"

bool AppDelegate::didFinishLaunching()
{
    ProgressOverlay::shared().configure(overlaySettings());

    PreferenceStore &store = PreferenceStore::standard();
    CatalogStore::standard().migrateFrom(
        store, {PreferenceKeys::comunidad, PreferenceKeys::provincia, PreferenceKeys::sector});
    // Comes after the migration, so that migrateFrom() meets the catalog keys as the last run left
    // them, not these empty texts.
    writeFirstLaunchDefaults(store);
    store.synchronize();

    CrashReporter::start(CrashReporter::defaultDirectory(), QStringLiteral(QUELVORA_VERSION));
    return true;
}

void AppDelegate::writeFirstLaunchDefaults(PreferenceStore &store)
{
    for (const QString &catalog :
         {PreferenceKeys::comunidad, PreferenceKeys::provincia, PreferenceKeys::sector}) {
        // Any value counts, bytes or text: a key that was ever written keeps its group as it is.
        if (store.contains(catalog))
            continue;
        // Once this text is stored, contains() is true at the next start and the whole group is
        // skipped.
        store.setObject(QString(), catalog);
        store.setObject(QString(), PreferenceKeys::idKey(catalog));
        store.setObject(QString(), PreferenceKeys::nameKey(catalog));
    }
}
