#pragma once

#include "helpers/Alerts.h"
#include "helpers/LoadFailure.h"
#include "helpers/Localization.h"
#include "models/Json.h"
#include "models/Mapper.h"
#include "models/RecordReader.h"
#include "network/APIManager.h"
#include "platform/AppSettings.h"
#include "platform/ReplyCache.h"
#include "ui/Label.h"
#include "ui/ListStatus.h"
#include "ui/ProgressOverlay.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QThreadPool>

#include <any>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

namespace ListLoading {

// What a list's records come to, read straight from a body that is an array of objects, and
// parsed whole by Qt when it is something else; nothing when it is not a list.
template<MappableRecord R>
class BodyRecords
{
public:
    void feed(QByteArrayView piece) { m_records.feed(piece); }
    // The list, or nothing; with `NotJson` when the body was not JSON at all.
    std::variant<std::optional<RecordList<R>>, BodyReader::NotJson, QByteArray> finish()
    {
        using End = RecordReading::ListStream::End;
        switch (m_records.finish()) {
        case End::List:
            return std::optional<RecordList<R>>(m_records.takeList());
        case End::NotAList:
            return std::optional<RecordList<R>>();
        case End::NotJson:
            return BodyReader::NotJson();
        case End::NotHere:
            break;
        }
        return m_records.takeWhole();
    }

private:
    RecordListReader<R> m_records;
};

} // namespace ListLoading

// How every list screen loads: the box with "Cargando" on the screen before the request and off
// first thing after it, the person able to call the request off from it; when no list of records
// came back (an error, no JSON value, a value that is not an array of objects, or the person gave
// up) the reply kept from the last good load of the same request, if there is one, under the
// line that says why and since when, and that line is all that says it; with nothing kept, the
// failure in place of the rows and the common error alert, if the screen is still in view (an
// alert about a screen the person has left reads as about the one they are on) and the person
// did not call the load off themselves. Otherwise `loaded` with the records in the service's
// order. `ended` comes last, once, with whether the service
// answered with a list. Nothing runs for a screen gone meanwhile.
// A screen's `refresh` control hears of the load's start and end, whatever the outcome; its
// `status` of the outcome, for what the page shows besides the rows.
//
// The records are made off the main thread, where the reply is read, and so is `derive`: what a
// screen works out from every record (the search forms of a list), handed to `loaded` with them.
// It must only read the records it is given. A good reply is kept as it came, off the main
// thread too, written as it is read.
template<MappableRecord R, typename Derived, typename Screen>
void loadRecords(Screen *screen, const QString &path, const QVariantMap &parameters,
                 std::function<Derived(const RecordList<R> &)> derive,
                 std::function<void(Screen *, const RecordList<R> &, const Derived &)> loaded,
                 std::function<void(Screen *, bool succeeded)> ended, RefreshControl *refresh = nullptr,
                 ListStatus *status = nullptr)
{
    using Made = std::optional<std::pair<RecordList<R>, Derived>>;
    using Make = std::function<Made(std::optional<RecordList<R>>)>;
    const ProgressOverlay::Ticket box =
        ProgressOverlay::shared().show(localized(QT_TRANSLATE_NOOP("Quelvora", "Cargando")), screen);
    if (refresh)
        refresh->loadStarted();
    if (status)
        status->loadStarted();
    QPointer<Screen> guarded(screen);
    const QString keptPath =
        ReplyCache::filePath(APIManager::requestUrl(AppSettings::current().baseUrl, path, parameters));
    auto made =
        std::make_shared<Make>([derive = std::move(derive)](std::optional<RecordList<R>> list) -> Made {
            if (!list)
                return Made();
            Derived derived = derive(*list);
            return Made(std::in_place, std::move(*list), std::move(derived));
        });
    // What a good body is kept as; the reader and the general way below share it, since either
    // may be the one that finds the body good.
    auto keeper = std::make_shared<ReplyCache::Writer>(keptPath);
    // Read as it arrives, straight into records, when the body is the array of objects a list
    // is; parsed whole only when it is something else.
    struct Reader : BodyReader
    {
        Reader(std::shared_ptr<Make> make, std::shared_ptr<ReplyCache::Writer> writer)
            : made(std::move(make)),
              keeper(std::move(writer))
        {}
        void feed(QByteArrayView piece) override
        {
            records.feed(piece);
            keeper->append(piece);
        }
        Outcome finish() override
        {
            auto outcome = records.finish();
            if (auto *list = std::get_if<std::optional<RecordList<R>>>(&outcome)) {
                if (*list)
                    keeper->commit();
                else
                    keeper->discard();
                return std::any((*made)(std::move(*list)));
            }
            if (std::holds_alternative<NotJson>(outcome)) {
                keeper->discard();
                return NotJson();
            }
            return std::get<QByteArray>(std::move(outcome));
        }
        std::shared_ptr<Make> made;
        std::shared_ptr<ReplyCache::Writer> keeper;
        ListLoading::BodyRecords<R> records;
    };
    // The rows kept from the last good load, read off the main thread, then shown as that load
    // showed them, or else the failure; `ended` either way.
    auto showKept = [guarded, made, keptPath, loaded, ended, refresh, status](std::optional<APIError> error) {
        QThreadPool::globalInstance()->start(
            [guarded, made, keptPath, loaded, ended, refresh, status, error] {
                ListLoading::BodyRecords<R> records;
                const std::optional<QDateTime> since =
                    ReplyCache::read(keptPath, [&records](QByteArrayView piece) { records.feed(piece); });
                Made kept;
                if (since) {
                    auto outcome = records.finish();
                    if (auto *list = std::get_if<std::optional<RecordList<R>>>(&outcome))
                        kept = (*made)(std::move(*list));
                    else if (auto *whole = std::get_if<QByteArray>(&outcome))
                        kept = (*made)(makeList<R>(Json::fromBytes(*whole)));
                    if (!kept)
                        ReplyCache::setAside(keptPath);
                }
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [guarded, kept = std::move(kept), since, loaded, ended, refresh, status, error] {
                        if (!guarded)
                            return;
                        const LoadFailure failure = loadFailureOf(error);
                        if (kept) {
                            loaded(guarded, kept->first, kept->second);
                            if (status)
                                status->showingKept(*since, keptCopyLine(failure, *since));
                        } else {
                            const bool calledOff = error && error->kind == APIError::Kind::Cancelled;
                            if (guarded->hasAppeared() && !calledOff)
                                showErrorAlert(guarded);
                            if (status)
                                status->loadFailed(loadFailureReason(failure));
                        }
                        ended(guarded, false);
                        if (refresh)
                            refresh->loadEnded();
                    },
                    Qt::QueuedConnection);
            });
    };
    const APIManager::Request request = APIManager::request(
        path, parameters,
        [made, keeper]() -> std::unique_ptr<BodyReader> { return std::make_unique<Reader>(made, keeper); },
        [made, keeper](const QJsonValue &json) -> std::any {
            Made list = (*made)(makeList<R>(json));
            if (list)
                keeper->commit();
            else
                keeper->discard();
            return list;
        },
        [guarded, box, refresh, status, loaded, ended, showKept = std::move(showKept)](
            const std::any &prepared, const std::optional<APIError> &error, const QString &) {
            ProgressOverlay::shared().hide(box);
            // The screen's outlets went with it.
            if (!guarded)
                return;
            const auto *made = std::any_cast<Made>(&prepared);
            if (error || !made || !*made) {
                showKept(error);
                return;
            }
            if (status)
                status->loadSucceeded();
            loaded(guarded, (*made)->first, (*made)->second);
            ended(guarded, true);
            if (refresh)
                refresh->loadEnded();
        });
    ProgressOverlay::shared().setCancel(box, [request] { request.cancel(); });
}

// The same, for a screen that needs only the records.
template<MappableRecord R, typename Screen>
void loadRecords(Screen *screen, const QString &path, const QVariantMap &parameters,
                 std::function<void(Screen *, const RecordList<R> &)> loaded,
                 std::function<void(Screen *, bool succeeded)> ended, RefreshControl *refresh = nullptr,
                 ListStatus *status = nullptr)
{
    loadRecords<R, std::monostate, Screen>(
        screen, path, parameters, [](const RecordList<R> &) { return std::monostate(); },
        [loaded = std::move(loaded)](Screen *self, const RecordList<R> &list, const std::monostate &) {
            loaded(self, list);
        },
        std::move(ended), refresh, status);
}

// A list's status with its fixed texts, about `rows` and the label that says the list is empty;
// its "Reintentar" runs `load` (a member of `screen`, or any call) again.
template<typename Screen, typename Load>
void setUpListStatus(ListStatus *status, QAbstractItemModel *rows, Label *emptyLabel, Screen *screen,
                     Load load)
{
    status->setTitles({localized(QT_TRANSLATE_NOOP("Quelvora", "No se ha podido cargar la lista.")),
                       localized(QT_TRANSLATE_NOOP("Quelvora", "Reintentar"))});
    status->watchRows(rows);
    status->setEmptyLabel(emptyLabel);
    QObject::connect(status, &ListStatus::retryRequested, screen, std::move(load));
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
