#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The app's one table of keyboard shortcuts. The pages take their keys from it, and --help, the
// manual page and the list F1 shows list it, so what the app answers to and what it says it
// answers to are the same.
class KeyboardShortcuts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Action {
        Help,
        Refresh,
        Find,
        RowMenu,
        Back,
        Close,
        SelectTab,
        NextTab,
        PreviousTab,
        TextLarger,
        TextSmaller,
        TextNormal,
        Quit,
    };
    Q_ENUM(Action)

    struct Entry
    {
        Action action;
        // Qt's portable form ("Ctrl+R"). For SelectTab, one per tab, in the tabs' order.
        QStringList keys;
        // The same action under keys the lists do not repeat: where another keyboard has the key
        // (Ctrl+= is Ctrl+plus without Shift on many), a phone's own Back key.
        QStringList otherKeys;
        // What it does: a marked Spanish text (helpers/Localization.h).
        const char *description;
    };

    static const QList<Entry> &table();
    static const Entry &entry(Action action);

    // The keys as the lists show them: "F5, Ctrl+R"; a run of keys, one per tab, as its first
    // and last ("Alt+1 … Alt+4").
    static QString keysText(const Entry &entry);
    // The shortcuts for --help and the manual page: a heading and a line each, the description
    // in the language of `language`'s table (English for a terminal's help).
    static QString helpText(const QString &language);

    static KeyboardShortcuts *create(QQmlEngine *, QJSEngine *);

    // Every key that does `action` (or either action), for a Shortcut's sequences.
    Q_INVOKABLE QVariantList sequences(KeyboardShortcuts::Action action) const;
    Q_INVOKABLE QVariantList sequences(KeyboardShortcuts::Action action,
                                       KeyboardShortcuts::Action also) const;
    // The key of tab `index` (SelectTab), or nothing.
    Q_INVOKABLE QString tabSequence(int index) const;

    // F1: the list of shortcuts over whatever is on top, once the tab bar is up.
    Q_INVOKABLE void showList();

private:
    KeyboardShortcuts() = default;
};
