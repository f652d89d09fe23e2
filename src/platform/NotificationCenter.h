#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Named notices within the app. Posting delivers to every observer before it returns.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    static NotificationCenter &defaultCenter();

    // The observation ends when the observer is destroyed.
    void addObserver(QObject *observer, const QString &name, std::function<void()> handler);
    void post(const QString &name);

signals:
    void posted(const QString &name);

private:
    NotificationCenter() = default;
};
