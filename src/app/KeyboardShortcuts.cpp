/*
 * Keeps one static table of actions, keys and descriptions and derives everything else from it.
 * QML asks sequences() and tabSequence() for the keys to bind, while keysText() and helpText()
 * turn the same rows into readable text. The QML singleton holds no data of its own, so the static
 * functions work without an engine. showList() puts the list of shortcuts over the top layer of
 * the current window.
 */
#include "KeyboardShortcuts.h"

#include "AboutViewController.h"
#include "ShortcutsViewController.h"
#include "helpers/Localization.h"
#include "ui/AppWindow.h"

#include <QJSEngine>
#include <QKeySequence>
#include <QTranslator>

#include <algorithm>

using namespace Qt::StringLiterals;

const QList<KeyboardShortcuts::Entry> &KeyboardShortcuts::table()
{
    // Built on the first call and kept until the program ends, so references to the list and its
    // entries stay valid. The descriptions are only marked for translation here; whoever shows
    // them does the lookup.
    static const QList<Entry> entries{
        {Help, {u"F1"_s}, {}, QT_TRANSLATE_NOOP("Quelvora", "Muestra los atajos de teclado y «Acerca de»")},
        {Refresh,
         {u"F5"_s, u"Ctrl+R"_s},
         {},
         QT_TRANSLATE_NOOP("Quelvora", "Vuelve a cargar la lista o la página a la vista")},
        {Find, {u"Ctrl+F"_s}, {}, QT_TRANSLATE_NOOP("Quelvora", "Lleva al campo de búsqueda de la pantalla")},
        // Read by the lists' own key handling (a Shortcut would take the key from every row).
        {RowMenu,
         {u"Menu"_s, u"Shift+F10"_s},
         {},
         QT_TRANSLATE_NOOP(
             "Quelvora",
             "Abre el menú de una noticia o publicación: copiar su enlace o abrirla en el navegador")},
        {Back,
         {u"Alt+Left"_s, u"Esc"_s},
         {u"Back"_s},
         QT_TRANSLATE_NOOP("Quelvora", "Vuelve a la pantalla anterior o cierra la que está encima")},
        {Close, {u"Ctrl+W"_s}, {}, QT_TRANSLATE_NOOP("Quelvora", "Cierra el navegador o el visor")},
        {SelectTab,
         {u"Alt+1"_s, u"Alt+2"_s, u"Alt+3"_s, u"Alt+4"_s},
         {},
         QT_TRANSLATE_NOOP("Quelvora", "Muestra esa pestaña desde su primera pantalla")},
        {NextTab, {u"Ctrl+Tab"_s}, {}, QT_TRANSLATE_NOOP("Quelvora", "Muestra la pestaña siguiente")},
        {PreviousTab,
         {u"Ctrl+Shift+Tab"_s},
         {},
         QT_TRANSLATE_NOOP("Quelvora", "Muestra la pestaña anterior")},
        {TextLarger,
         {u"Ctrl++"_s},
         {u"Ctrl+="_s},
         QT_TRANSLATE_NOOP("Quelvora", "Agranda el texto; también Ctrl y la rueda del ratón hacia arriba")},
        {TextSmaller,
         {u"Ctrl+-"_s},
         {},
         QT_TRANSLATE_NOOP("Quelvora", "Reduce el texto; también Ctrl y la rueda del ratón hacia abajo")},
        {TextNormal,
         {u"Ctrl+0"_s},
         {},
         QT_TRANSLATE_NOOP("Quelvora", "Devuelve el texto a su tamaño normal")},
        {Quit, {u"Ctrl+Q"_s}, {}, QT_TRANSLATE_NOOP("Quelvora", "Cierra la aplicación")},
    };
    return entries;
}

const KeyboardShortcuts::Entry &KeyboardShortcuts::entry(Action action)
{
    const QList<Entry> &entries = table();
    // The result is dereferenced without a check for the end, so each Action value must have a row
    // in table(). Add the row together with the enum value.
    return *std::find_if(entries.cbegin(), entries.cend(),
                         [action](const Entry &entry) { return entry.action == action; });
}

QString KeyboardShortcuts::keysText(const Entry &entry)
{
    // Four tab keys become "Alt+1 … Alt+4"; with one or two keys nothing would be shortened, so
    // they are joined with commas like the rest.
    if (entry.action == SelectTab && entry.keys.size() > 2)
        return entry.keys.first() + u" … "_s + entry.keys.last();
    return entry.keys.join(u", "_s);
}

QString KeyboardShortcuts::helpText(const QString &language)
{
    // A local translator that is not installed in the application, so the help can be in another
    // language than the interface.
    QTranslator translator;
    const bool translated = translator.load(u":/i18n/quelvora_%1.qm"_s.arg(language));
    const QList<Entry> &entries = table();
    // The widest key text sets the column. "Menu, Shift+F10" has 15 characters, so each key text
    // is padded to 17 and "F1" is followed by 15 spaces.
    qsizetype width = 0;
    for (const Entry &entry : entries)
        width = std::max(width, keysText(entry).size());
    QString text = u"Keyboard shortcuts:\n"_s;
    for (const Entry &entry : entries) {
        const QString description =
            translated ? translator.translate("Quelvora", entry.description) : QString();
        // An empty description means that the table did not load or lacks this text; the Spanish
        // source then stands in.
        text += u"  "_s + keysText(entry).leftJustified(width + 2)
                + (description.isEmpty() ? QString::fromUtf8(entry.description) : description) + u'\n';
    }
    return text;
}

KeyboardShortcuts *KeyboardShortcuts::create(QQmlEngine *, QJSEngine *)
{
    static KeyboardShortcuts shortcuts;
    // The object is a function static, so the engine must not delete it; without this call QML
    // could claim ownership of what create() returns.
    QJSEngine::setObjectOwnership(&shortcuts, QJSEngine::CppOwnership);
    return &shortcuts;
}

QVariantList KeyboardShortcuts::sequences(Action action) const
{
    const Entry &found = entry(action);
    QVariantList keys;
    // The keys that the lists leave out are bound as well: Back starts with Alt+Left, Esc and
    // Back.
    for (const QString &key : found.keys + found.otherKeys)
        keys.append(key);
    // Going back has a key of the platform's own too (Alt+Left here, Cmd+[ on a Mac).
    if (action == Back) {
        const auto platformKeys = QKeySequence::keyBindings(QKeySequence::Back);
        for (const QKeySequence &key : platformKeys) {
            // The portable form is the one the table uses, so a platform Alt+Left equals the entry
            // already there and is not added twice.
            const QString text = key.toString(QKeySequence::PortableText);
            if (!keys.contains(text))
                keys.append(text);
        }
    }
    return keys;
}

QVariantList KeyboardShortcuts::sequences(Action action, Action also) const
{
    // The keys of both actions are simply joined, without looking for duplicates.
    return sequences(action) + sequences(also);
}

QString KeyboardShortcuts::tabSequence(int index) const
{
    // value() gives an empty string for an index out of range: 0 is "Alt+1", while -1 and 4 give
    // nothing.
    return entry(SelectTab).keys.value(index);
}

void KeyboardShortcuts::showList()
{
    AppWindow *window = AppWindow::current();
    // Over the start screen the list would be covered by the tab bar as it comes.
    if (!window || window->modalViewControllers().isEmpty())
        return;
    ViewController *top = window->topLayer();
    // Pressing F1 again, or while "Acerca de" is on top, must not stack another list.
    if (qobject_cast<ShortcutsViewController *>(top) || qobject_cast<AboutViewController *>(top))
        return;
    top->presentViewController(new ShortcutsViewController, true);
}
