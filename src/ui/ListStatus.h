#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Label;
class QAbstractItemModel;

// How a list's last load went, for what its page shows besides the rows: after a failure that
// left the list without rows of its own, why it failed and a way to try again; while it shows
// rows kept from an earlier visit because the load failed, the line that says why and since
// when, and a way to try again too when that earlier visit found the list empty.
class ListStatus : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ListStatusOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(bool failed READ isFailed NOTIFY changed)
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    Q_PROPERTY(QString retryTitle READ retryTitle NOTIFY changed)
    Q_PROPERTY(bool offline READ isOffline NOTIFY changed)
    Q_PROPERTY(QString offlineText READ offlineText NOTIFY changed)
    // "Reintentar" shows: after a failure that left no rows, or over a kept list that is empty.
    Q_PROPERTY(bool retryOffered READ isRetryOffered NOTIFY changed)

public:
    using QObject::QObject;

    struct Titles
    {
        QString failure; // what happened, above the reason
        QString retry;   // the button
    };
    void setTitles(const Titles &titles);

    // The rows this status is about.
    void watchRows(QAbstractItemModel *rows);
    // How many of them are the list's own (a catch-all row), not the service's: a list with no
    // more than those has nothing loaded.
    void setOwnRows(int ownRows);
    // The label that says the list is empty: an empty list kept from an earlier visit is no news
    // that the list is empty now, so it is hidden over one.
    void setEmptyLabel(Label *label);

    // A load starts: what the last one said goes.
    void loadStarted();
    // It failed, for `reason` (already in words).
    void loadFailed(const QString &reason);
    // The rows shown are the ones kept from `since`, `text` the line over them.
    void showingKept(const QDateTime &since, const QString &text);
    // A good answer: the rows are the service's own, fresh.
    void loadSucceeded();

    bool isFailed() const;
    QString failureTitle() const { return m_titles.failure; }
    QString reason() const { return m_reason; }
    QString retryTitle() const { return m_titles.retry; }
    bool isOffline() const;
    bool isRetryOffered() const;
    QString offlineText() const { return isOffline() ? m_offlineText : QString(); }
    QDateTime keptSince() const { return m_keptSince; }

    // The page's "try again".
    Q_INVOKABLE void retry() { emit retryRequested(); }

signals:
    void changed();
    void retryRequested();

private:
    bool hasLoadedRows() const;

    Titles m_titles;
    QPointer<QAbstractItemModel> m_rows;
    int m_ownRows = 0;
    QString m_reason;
    bool m_failed = false;
    QDateTime m_keptSince;
    QString m_offlineText;
    // The rows kept were none.
    bool m_keptEmpty = false;
    QPointer<Label> m_emptyLabel;
};
