#pragma once

#include "KeyboardShortcuts.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The list of keyboard shortcuts (F1), over whatever was on screen, with the way to "Acerca de".
// Closing it shows the screen below as it was.
class ShortcutsViewController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("F1 opens it")
    Q_PROPERTY(TableView *shortcutsTableView READ shortcutsTableView CONSTANT)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)
    Q_PROPERTY(QString aboutTitle READ aboutTitle CONSTANT)
    // The longest of the rows' keys, which sets the width of the keys' column.
    Q_PROPERTY(QString widestKeys READ widestKeys CONSTANT)

public:
    enum Role { KeysRole = Qt::UserRole + 1, DescriptionRole };
    Q_ENUM(Role)

    explicit ShortcutsViewController(QObject *parent = nullptr);

    RecordTableView<KeyboardShortcuts::Entry> *shortcutsTableView() const { return m_shortcutsTableView; }
    QString closeTitle() const;
    QString aboutTitle() const;
    QString widestKeys() const;

    Q_INVOKABLE void close();
    Q_INVOKABLE void showAbout();

private:
    RecordTableView<KeyboardShortcuts::Entry> *m_shortcutsTableView;
};
