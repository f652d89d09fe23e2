#pragma once

#include "helpers/Alerts.h"
#include "helpers/Localization.h"
#include "models/Mapper.h"
#include "models/RecordReader.h"
#include "network/APIManager.h"
#include "ui/Label.h"
#include "ui/ProgressOverlay.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"

#include <QPointer>

#include <any>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

// How every list screen loads: the overlay with "Cargando" up before the request and down first
// thing after it; when no list of records came back (an error, no JSON value, or a value that is
// not an array of objects) the common error alert on the screen, then `failed`; otherwise
// `loaded` with the records in the service's order. Nothing runs for a screen gone meanwhile.
// A screen's `refresh` control, a child of the screen, hears of the load's start and end,
// whatever the outcome, after the rows or the alert.
//
// The records are made off the main thread, where the reply is read, and so is `derive`: what a
// screen works out from every record (the search forms of a list), handed to `loaded` with them.
// It must only read the records it is given.
template<MappableRecord R, typename Derived, typename Screen>
void loadRecords(Screen *screen, const QString &path, const QVariantMap &parameters,
                 std::function<Derived(const RecordList<R> &)> derive,
                 std::function<void(Screen *, const RecordList<R> &, const Derived &)> loaded,
                 std::function<void(Screen *)> failed, RefreshControl *refresh = nullptr)
{
    using Made = std::optional<std::pair<RecordList<R>, Derived>>;
    ProgressOverlay::shared().show(localized(QT_TRANSLATE_NOOP("Quelvora", "Cargando")));
    if (refresh)
        refresh->loadStarted();
    QPointer<Screen> guarded(screen);
    auto made = std::make_shared<std::function<Made(std::optional<RecordList<R>>)>>(
        [derive = std::move(derive)](std::optional<RecordList<R>> list) -> Made {
            if (!list)
                return Made();
            Derived derived = derive(*list);
            return Made(std::in_place, std::move(*list), std::move(derived));
        });
    // Read as it arrives, straight into records, when the body is the array of objects a list
    // is; parsed whole only when it is something else.
    struct Reader : BodyReader
    {
        explicit Reader(std::shared_ptr<std::function<Made(std::optional<RecordList<R>>)>> make)
            : made(std::move(make))
        {}
        void feed(QByteArrayView piece) override { records.feed(piece); }
        Outcome finish() override
        {
            using End = RecordReading::ListStream::End;
            switch (records.finish()) {
            case End::List:
                return std::any((*made)(records.takeList()));
            case End::NotAList:
                return std::any((*made)(std::nullopt));
            case End::NotJson:
                return NotJson();
            case End::NotHere:
                break;
            }
            return records.takeWhole();
        }
        std::shared_ptr<std::function<Made(std::optional<RecordList<R>>)>> made;
        RecordListReader<R> records;
    };
    APIManager::request(
        path, parameters, [made]() -> std::unique_ptr<BodyReader> { return std::make_unique<Reader>(made); },
        [made](const QJsonValue &json) -> std::any { return (*made)(makeList<R>(json)); },
        [guarded, refresh, loaded = std::move(loaded), failed = std::move(failed)](
            const std::any &prepared, const std::optional<APIError> &error, const QString &) {
            ProgressOverlay::shared().hide();
            if (!guarded)
                return;
            const auto *made = std::any_cast<Made>(&prepared);
            if (error || !made || !*made) {
                showErrorAlert(guarded);
                failed(guarded);
            } else {
                loaded(guarded, (*made)->first, (*made)->second);
            }
            if (refresh)
                refresh->loadEnded();
        });
}

// The same, for a screen that needs only the records.
template<MappableRecord R, typename Screen>
void loadRecords(Screen *screen, const QString &path, const QVariantMap &parameters,
                 std::function<void(Screen *, const RecordList<R> &)> loaded,
                 std::function<void(Screen *)> failed, RefreshControl *refresh = nullptr)
{
    loadRecords<R, std::monostate, Screen>(
        screen, path, parameters, [](const RecordList<R> &) { return std::monostate(); },
        [loaded = std::move(loaded)](Screen *self, const RecordList<R> &list, const std::monostate &) {
            loaded(self, list);
        },
        std::move(failed), refresh);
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
