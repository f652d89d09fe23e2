/*
 * One signal carries every notice; each observer's connection compares the name and runs its
 * handler on a match.
 */
#include "NotificationCenter.h"

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, std::function<void()> handler)
{
    // Direct, so handlers run inside post(), on the posting thread.
    connect(
        this, &NotificationCenter::posted, observer,
        [name, handler = std::move(handler)](const QString &posted) {
            if (posted == name)
                handler();
        },
        Qt::DirectConnection);
}

void NotificationCenter::post(const QString &name)
{
    emit posted(name);
}
