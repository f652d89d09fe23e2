/*
 * Fills a table once, in the constructor, with the entries of KeyboardShortcuts::table(), and
 * answers the page's questions about it. The rows and widestKeys() both take their key text from
 * shownKeys(), so the column is measured on the same text that is shown.
 */
#include "ShortcutsViewController.h"

#include "AboutViewController.h"
#include "helpers/Localization.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The keys as a person reads them: the arrow drawn, not named in English.
QString shownKeys(const KeyboardShortcuts::Entry &entry)
{
    // Replaces the word wherever it stands in the text: "Alt+Left" would become "Alt+←".
    return KeyboardShortcuts::keysText(entry).replace(u"Left"_s, u"←"_s);
}

} // namespace

ShortcutsViewController::ShortcutsViewController(QObject *parent)
    : ViewController(u"ShortcutsPage"_s, parent),
      m_shortcutsTableView(new RecordTableView<KeyboardShortcuts::Entry>(
          {{KeysRole, "keys"}, {DescriptionRole, "description"}},
          [](const KeyboardShortcuts::Entry &entry, int, int role) -> QVariant {
              switch (role) {
              case KeysRole:
                  return shownKeys(entry);
              case DescriptionRole:
                  return localized(entry.description);
              default:
                  return {};
              }
          },
          this))
{
    setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Atajos de teclado")));
    RecordTableView<KeyboardShortcuts::Entry>::Rows rows;
    // Each row is a shared copy of its entry, so the rows do not point into the table.
    for (const KeyboardShortcuts::Entry &entry : KeyboardShortcuts::table())
        rows.append(std::make_shared<KeyboardShortcuts::Entry>(entry));
    m_shortcutsTableView->resetRows(rows);
}

QString ShortcutsViewController::closeTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Cerrar"));
}

QString ShortcutsViewController::aboutTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Acerca de"));
}

// Longest by number of characters, not by drawn width; the first wins a tie, and an empty table
// gives an empty string.
QString ShortcutsViewController::widestKeys() const
{
    QString widest;
    for (const KeyboardShortcuts::Entry &entry : KeyboardShortcuts::table()) {
        const QString keys = shownKeys(entry);
        if (keys.size() > widest.size())
            widest = keys;
    }
    return widest;
}

void ShortcutsViewController::close()
{
    dismissViewController(true);
}

void ShortcutsViewController::showAbout()
{
    // A second request while a screen is already presented from here is ignored, so pages do not
    // pile up.
    if (!presentedViewController())
        presentViewController(new AboutViewController, true);
}
