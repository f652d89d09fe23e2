#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A list's pull-to-refresh. The page shows it above the list and asks its screen for a refresh;
// the screen counts every load it sends through it, so that a refresh asked for while one is
// under way is turned down, and the indicator ends with the last load that was out.
class RefreshControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged)
    Q_PROPERTY(QString pullTitle READ pullTitle NOTIFY titlesChanged)
    Q_PROPERTY(QString releaseTitle READ releaseTitle NOTIFY titlesChanged)
    Q_PROPERTY(QString refreshingTitle READ refreshingTitle NOTIFY titlesChanged)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY titlesChanged)

public:
    struct Titles
    {
        QString pull;       // while the list is pulled, short of the threshold
        QString release;    // past the threshold: letting go refreshes
        QString refreshing; // beside the spinner
        QString action;     // what the refresh is called, for the keys and assistive tools
    };

    using QObject::QObject;

    void setTitles(const Titles &titles);
    QString pullTitle() const { return m_titles.pull; }
    QString releaseTitle() const { return m_titles.release; }
    QString refreshingTitle() const { return m_titles.refreshing; }
    QString actionTitle() const { return m_titles.action; }

    bool isRefreshing() const { return m_refreshing; }
    bool isLoading() const { return m_loadsOut > 0; }

    // Starts the indicator and says yes, unless a load of the screen is still out: its answer
    // is as fresh as a new one would be.
    bool beginRefreshing();
    void loadStarted();
    void loadEnded();

signals:
    void refreshingChanged();
    void titlesChanged();

private:
    Titles m_titles;
    int m_loadsOut = 0;
    bool m_refreshing = false;
};
