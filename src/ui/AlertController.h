#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// An alert: a title, a message and buttons. Presented through a screen; the window shows
// alerts one at a time, in the order they came.
class AlertController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QColor tintColor READ tintColor CONSTANT)
    Q_PROPERTY(bool hasTintColor READ hasTintColor CONSTANT)
    Q_PROPERTY(QStringList actionTitles READ actionTitles NOTIFY actionTitlesChanged)
    Q_PROPERTY(int cancelActionIndex READ cancelActionIndex CONSTANT)
    Q_PROPERTY(int escapeActionIndex READ escapeActionIndex CONSTANT)
    Q_PROPERTY(int defaultActionIndex READ defaultActionIndex CONSTANT)

public:
    enum class ActionStyle { Default, Cancel, Destructive };
    struct Action
    {
        QString title;
        ActionStyle style = ActionStyle::Default;
        std::function<void()> handler;
        // The alert stays up after it: an action whose button then says what it did.
        bool keepsAlert = false;
    };

    AlertController(const QString &title, const QString &message, QObject *parent = nullptr);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // Invalid: the style's own accent.
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color) { m_tintColor = color; }
    bool hasTintColor() const { return m_tintColor.isValid(); }

    void addAction(Action action) { m_actions.append(std::move(action)); }
    const QList<Action> &actions() const { return m_actions; }
    QStringList actionTitles() const;
    // A button that now says something else (what it has just done).
    void setActionTitle(int index, const QString &title);
    int cancelActionIndex() const;
    // What Escape or Back answers: the cancel button, else the only button there is; -1 when
    // the alert asks for a real choice.
    int escapeActionIndex() const;
    // What Enter answers, where the keyboard starts: the first button that is not a cancel or a
    // destructive one, else the cancel button, else the first; -1 without buttons.
    int defaultActionIndex() const;

signals:
    void actionTitlesChanged();

private:
    QString m_title;
    QString m_message;
    QColor m_tintColor;
    QList<Action> m_actions;
};
