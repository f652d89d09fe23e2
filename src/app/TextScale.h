#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

class QJSEngine;
class QQmlEngine;
class QWindow;

// The person's text size, on top of the desktop's own font: every screen's text and the in-app
// browser's page follow it. It moves in fixed steps (Ctrl+plus, Ctrl+minus, Ctrl+0, Ctrl+wheel)
// and is kept as the "text_scale" preference, so a new start draws text at the size left.
class TextScale : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    Q_PROPERTY(qreal factor READ factor NOTIFY changed)

public:
    static constexpr std::array<int, 8> kSteps{80, 90, 100, 110, 125, 150, 175, 200};
    static constexpr int kNormal = 100;

    // The one of this run, read from the preference store on first use.
    static TextScale &shared();
    // For QML; it stays C++'s.
    static TextScale *create(QQmlEngine *, QJSEngine *);
    // Reads the preference again, for tests that move the preference file between cases.
    static void reload();

    // A stored value the app can use: a whole percentage from the smallest step to the largest
    // (a size edited by hand between two steps is kept as it is); nothing otherwise.
    static std::optional<int> parse(const QString &text);

    int percent() const { return m_percent; }
    qreal factor() const { return m_percent / 100.0; }

    Q_INVOKABLE void enlarge();
    Q_INVOKABLE void reduce();
    Q_INVOKABLE void reset();

    // Ctrl and the wheel over `window` change the size a step per notch, wherever the pointer
    // is (over the page in the browser too, which would otherwise zoom on its own).
    void followWheel(QWindow *window);

signals:
    void changed();

private:
    TextScale();
    void readPreference();
    void setPercent(int percent);
    // The person chose this size: it holds from now on and for later starts.
    void choose(int percent);
    bool eventFilter(QObject *watched, QEvent *event) override;

    int m_percent = kNormal;
    // A touchpad sends a notch in small pieces.
    int m_wheelAngle = 0;
};
