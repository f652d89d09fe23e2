#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

// What a person can do with the address of a page the app shows (a news item, a publication,
// the page in the browser): copy it to hand to someone else, or open it in the system browser.
// A copy is confirmed by a short notice that every screen shows the same way.
class LinkSharing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString copyTitle READ copyTitle CONSTANT)
    Q_PROPERTY(QString openTitle READ openTitle CONSTANT)
    Q_PROPERTY(QString moreTitle READ moreTitle CONSTANT)
    // "Enlace copiado" for a few seconds after a copy, else empty.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    // Long enough to read two words, short enough not to sit over the list.
    static constexpr int kNoticeMs = 3000;

    static LinkSharing &shared();
    static LinkSharing *create(QQmlEngine *, QJSEngine *);

    QString copyTitle() const;
    QString openTitle() const;
    QString moreTitle() const;
    QString notice() const { return m_notice; }

    // Only web addresses are copied or opened, never with a name and password they may carry
    // (the clipboard and another program's history keep what they are given). False, with
    // nothing done, for anything else.
    Q_INVOKABLE bool copy(const QUrl &url);
    Q_INVOKABLE bool open(const QUrl &url);

    // Tests that follow the notice to its end shorten it instead of waiting for it.
    void setNoticeMs(int milliseconds) { m_noticeTimer.setInterval(milliseconds); }

signals:
    void noticeChanged();

private:
    LinkSharing();
    static std::optional<QUrl> shareable(const QUrl &url);
    void setNotice(const QString &notice);

    QString m_notice;
    QTimer m_noticeTimer;
};
