#include "ListStatus.h"

#include "Label.h"

#include <QAbstractItemModel>

void ListStatus::setTitles(const Titles &titles)
{
    m_titles = titles;
    emit changed();
}

void ListStatus::watchRows(QAbstractItemModel *rows)
{
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    m_rows = rows;
    if (rows) {
        // Whether there are rows decides what shows, so every change of their number counts.
        connect(rows, &QAbstractItemModel::modelReset, this, &ListStatus::changed);
        connect(rows, &QAbstractItemModel::rowsInserted, this, &ListStatus::changed);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, &ListStatus::changed);
    }
    emit changed();
}

void ListStatus::setOwnRows(int ownRows)
{
    if (m_ownRows == ownRows)
        return;
    m_ownRows = ownRows;
    emit changed();
}

void ListStatus::setEmptyLabel(Label *label)
{
    m_emptyLabel = label;
}

void ListStatus::loadStarted()
{
    // An empty kept list has no rows to stay on screen meanwhile: its line and button go with
    // the start, as a failure's do.
    if (!m_failed && !m_keptEmpty)
        return;
    m_failed = false;
    m_reason.clear();
    m_keptEmpty = false;
    emit changed();
}

void ListStatus::loadFailed(const QString &reason)
{
    m_failed = true;
    m_reason = reason;
    emit changed();
}

void ListStatus::showingKept(const QDateTime &since, const QString &text)
{
    // The rows kept stand in for the ones that did not come.
    m_failed = false;
    m_reason.clear();
    m_keptSince = since;
    m_offlineText = text;
    m_keptEmpty = !hasLoadedRows();
    if (m_keptEmpty && m_emptyLabel)
        m_emptyLabel->setHidden(true);
    emit changed();
}

void ListStatus::loadSucceeded()
{
    if (!m_failed && !m_keptSince.isValid())
        return;
    m_failed = false;
    m_reason.clear();
    m_keptSince = {};
    m_offlineText.clear();
    m_keptEmpty = false;
    emit changed();
}

bool ListStatus::hasLoadedRows() const
{
    return m_rows && m_rows->rowCount() > m_ownRows;
}

bool ListStatus::isFailed() const
{
    return m_failed && !hasLoadedRows();
}

bool ListStatus::isOffline() const
{
    return m_keptSince.isValid() && (hasLoadedRows() || m_keptEmpty);
}

bool ListStatus::isRetryOffered() const
{
    return isFailed() || (m_keptEmpty && m_keptSince.isValid() && !hasLoadedRows());
}
