#pragma once

#include "helpers/Alerts.h"
#include "helpers/Localization.h"
#include "models/Mapper.h"
#include "network/APIManager.h"
#include "ui/Label.h"
#include "ui/ProgressOverlay.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"

#include <QPointer>

#include <functional>

// How every list screen loads: the overlay with "Cargando" up before the request and down first
// thing after it; when no list of records came back (an error, no JSON value, or a value that is
// not an array of objects) the common error alert on the screen, then `failed`; otherwise
// `loaded` with the records in the service's order. Nothing runs for a screen gone meanwhile.
// A screen's `refresh` control, a child of the screen, hears of the load's start and end,
// whatever the outcome, after the rows or the alert.
template<MappableRecord R, typename Screen>
void loadRecords(Screen *screen, const QString &path, const QVariantMap &parameters,
                 std::function<void(Screen *, const RecordList<R> &)> loaded,
                 std::function<void(Screen *)> failed, RefreshControl *refresh = nullptr)
{
    ProgressOverlay::shared().show(localized(QT_TRANSLATE_NOOP("Quelvora", "Cargando")));
    if (refresh)
        refresh->loadStarted();
    QPointer<Screen> guarded(screen);
    // The records are made where the reply is read, off the main thread.
    APIManager::request(
        path, parameters, [](const QJsonValue &json) -> std::any { return makeList<R>(json); },
        [guarded, refresh, loaded = std::move(loaded),
         failed = std::move(failed)](const std::optional<QJsonValue> &json, const std::any &prepared,
                                     const std::optional<APIError> &error, const QString &) {
            ProgressOverlay::shared().hide();
            if (!guarded)
                return;
            const auto *made = std::any_cast<std::optional<RecordList<R>>>(&prepared);
            const auto list = json && !error && made ? *made : std::nullopt;
            if (!list) {
                showErrorAlert(guarded);
                failed(guarded);
            } else {
                loaded(guarded, *list);
            }
            if (refresh)
                refresh->loadEnded();
        });
}

// The fixed texts of a list's pull-to-refresh.
inline void setUpRefreshControl(RefreshControl *refresh)
{
    refresh->setTitles({localized(QT_TRANSLATE_NOOP("Quelvora", "Desliza para actualizar")),
                        localized(QT_TRANSLATE_NOOP("Quelvora", "Suelta para actualizar")),
                        localized(QT_TRANSLATE_NOOP("Quelvora", "Actualizando")),
                        localized(QT_TRANSLATE_NOOP("Quelvora", "Actualizar"))});
}

// After a good load: the load's rows in one reset, the empty-list label only for an empty
// list, and a list that has rows starts at its first one.
template<typename Record>
void showLoadedRows(RecordTableView<Record> *table, Label *emptyLabel, const RecordList<Record> &rows)
{
    table->resetRows(rows);
    emptyLabel->setHidden(!rows.isEmpty());
    if (!rows.isEmpty())
        table->scrollToRow(0, false);
}
