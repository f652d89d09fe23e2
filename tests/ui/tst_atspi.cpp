#include "AppTour.h"
#include "BusReader.h"
#include "TestSupport.h"

#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/SearchViewController.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <optional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

using BusReader::Node;

using TestSupport::rowItem;

// The rows a list draws, top to bottom: its delegates in use that show within its bounds.
QList<QQuickItem *> drawnRows(QQuickItem *list)
{
    QList<QQuickItem *> rows;
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    for (int row = 0; row < list->property("count").toInt(); ++row) {
        QQuickItem *item = rowItem(list, row);
        if (!item || !item->isVisible() || item->height() <= 0)
            continue;
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (rect.intersects(shown))
            rows.append(item);
    }
    return rows;
}

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

// The app as Orca meets it: its tree read over the real accessibility bus by another process,
// in a real X window. What is drawn is there, where it is drawn; what is hidden is not showing;
// roles, names and states say what each thing is.
class AtSpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "runs in an X window, under xvfb-run");
    }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void listsShowWhatTheyDraw_data();
    void listsShowWhatTheyDraw();
    void aPointFindsTheRowThere_data();
    void aPointFindsTheRowThere();
    void aCoveredScreenIsNotShowing();
    void rolesNamesAndStates();

private:
    bool reach(const QString &screen)
    {
        if (!m_tour) {
            m_tour.emplace();
            if (const auto failed = m_tour->start({}); failed) {
                qWarning("%s", qPrintable(*failed));
                return false;
            }
        }
        if (!m_tour->reach(screen))
            return false;
        return TestSupport::waitFor([this] { return m_tour->settled(); }, TestSupport::patience);
    }
    // Types into the search field of the screen on top of `tab`, pressing it first.
    bool search(int tab, const QString &text)
    {
        QQuickWindow *window = m_tour->view();
        QQuickItem *page =
            TestSupport::findPage(window->contentItem(), m_tour->stack(tab)->topViewController());
        QQuickItem *field = page ? TestSupport::findItem<QQuickItem>(
                                page, [](QQuickItem *item) { return item->inherits("QQuickTextField"); })
                                 : nullptr;
        if (!field)
            return false;
        const QPoint centre = field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        if (!TestSupport::waitFor([field] { return field->hasActiveFocus(); }))
            return false;
        for (const QChar letter : text)
            QTest::keyClick(window, letter.toLatin1());
        return TestSupport::waitFor([this] { return m_tour->settled(); })
               && field->property("text").toString() == text;
    }
    QRect windowOnScreen() const
    {
        QQuickWindow *window = m_tour->view();
        return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    }

    std::optional<AppTour> m_tour;
};

void AtSpiTest::listsShowWhatTheyDraw_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("typed");
    QTest::newRow("news") << u"news"_s << 0 << QString();
    QTest::newRow("FAQ") << u"faqs"_s << 2 << QString();
    QTest::newRow("FAQ searched") << u"faqs"_s << 2 << u"accid"_s;
    QTest::newRow("picker searched") << u"picker"_s << 0 << u"valen"_s;
    QTest::newRow("publication list") << u"publication list"_s << 1 << QString();
}

// The rows the bus says are showing are the rows drawn, in the order drawn; nothing showing lies
// outside the window, and the refresh control at rest is nowhere.
void AtSpiTest::listsShowWhatTheyDraw()
{
    QFETCH(QString, screen);
    QFETCH(int, tab);
    QFETCH(QString, typed);
    QVERIFY(reach(screen));
    if (!typed.isEmpty())
        QVERIFY(search(tab, typed));
    QQuickItem *list = TestSupport::visibleList(m_tour->view(), m_tour->stack(tab)->topViewController());
    QVERIFY(list);
    // A search's rows come in a turn after its keystroke.
    QTRY_VERIFY(!drawnRows(list).isEmpty() && m_tour->settled());
    QStringList drawn;
    for (QQuickItem *row : drawnRows(list))
        drawn.append(accessibleName(row));
    QVERIFY(!drawn.isEmpty());

    const auto bus = BusReader::read();
    QVERIFY(bus);
    const QRect window = windowOnScreen();
    QStringList outside;
    QStringList refresh;
    for (const Node &node : bus->tree) {
        if (node.showing() && node.role != u"application"_s && !node.rect.intersects(window))
            outside.append(node.describe());
        if (node.showing() && node.name == u"Actualizar"_s)
            refresh.append(node.describe());
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
    QVERIFY2(refresh.isEmpty(), qPrintable(refresh.join(u'\n')));

    QStringList lists;
    QStringList showing;
    for (int index : bus->withRole(u"list"_s)) {
        if (!bus->tree[index].showing())
            continue;
        lists.append(bus->tree[index].describe());
        for (int child : bus->children(index)) {
            const Node &row = bus->tree[child];
            if (row.showing() && row.role != u"scroll bar"_s)
                showing.append(row.name);
        }
    }
    QCOMPARE(lists.size(), 1);
    QCOMPARE(showing, drawn);
}

void AtSpiTest::aPointFindsTheRowThere_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("tab");
    QTest::newRow("news") << u"news"_s << 0;
    QTest::newRow("publications") << u"publications"_s << 1;
    QTest::newRow("FAQ") << u"faqs"_s << 2;
}

// Exploring by touch or mouse: at a row's place the screen reader finds that row, or a part of
// it, never the refresh control that is not drawn there.
void AtSpiTest::aPointFindsTheRowThere()
{
    QFETCH(QString, screen);
    QFETCH(int, tab);
    QVERIFY(reach(screen));
    QQuickItem *list = TestSupport::visibleList(m_tour->view(), m_tour->stack(tab)->topViewController());
    QVERIFY(list);
    const QRect window = windowOnScreen();
    QList<QPoint> points;
    QStringList names;
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    for (QQuickItem *row : drawnRows(list)) {
        const QRectF rect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height())) & shown;
        points.append(window.topLeft() + rect.center().toPoint());
        names.append(accessibleName(row));
    }
    QVERIFY(!points.isEmpty());
    const auto bus = BusReader::read(points);
    QVERIFY(bus);
    QCOMPARE(bus->at.size(), points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        QStringList chain;
        bool found = false;
        for (const Node &node : bus->at[i]) {
            chain.append(node.describe());
            found = found || node.name == names[i];
        }
        QVERIFY2(found,
                 qPrintable(u"at %1,%2, for \"%3\":\n"_s.arg(points[i].x()).arg(points[i].y()).arg(names[i])
                            + chain.join(u'\n')));
    }
}

// The browser over the publication list: the rows under it are not showing.
void AtSpiTest::aCoveredScreenIsNotShowing()
{
    QVERIFY(reach(u"publication list"_s));
    QQuickItem *list = TestSupport::visibleList(m_tour->view(), m_tour->stack(1)->topViewController());
    QVERIFY(list);
    QStringList covered;
    for (QQuickItem *row : drawnRows(list))
        covered.append(accessibleName(row));
    QVERIFY(reach(u"browser"_s));
    const auto bus = BusReader::read();
    QVERIFY(bus);
    QStringList showing;
    for (const Node &node : bus->tree) {
        if (node.showing() && !node.name.isEmpty() && covered.contains(node.name))
            showing.append(node.describe());
    }
    QVERIFY2(showing.isEmpty(), qPrintable(showing.join(u'\n')));
}

// The selected tab is selected; a question says it unfolds and whether it has; the contact
// form's fields say they must be filled and carry no asterisk in their names; pages, lists and
// tool bars have names.
void AtSpiTest::rolesNamesAndStates()
{
    QVERIFY(reach(u"faq unfolded"_s));
    auto bus = BusReader::read();
    QVERIFY(bus);
    QStringList tabs;
    for (int index : bus->withRole(u"page tab list"_s)) {
        for (int child : bus->children(index)) {
            const Node &tab = bus->tree[child];
            if (tab.has(u"selected"_s))
                tabs.append(tab.name);
        }
    }
    QCOMPARE(tabs, QStringList{u"Preguntas"_s});

    auto *faqs = m_tour->root<FaqsViewController>(2);
    int expanded = 0;
    int folded = 0;
    for (int index : bus->withRole(u"list"_s)) {
        for (int child : bus->children(index)) {
            const Node &row = bus->tree[child];
            if (!row.showing() || row.role == u"scroll bar"_s)
                continue;
            QVERIFY2(row.has(u"expandable"_s), qPrintable(row.describe()));
            (row.has(u"expanded"_s) ? expanded : folded) += 1;
        }
    }
    QCOMPARE(expanded, 1);
    QVERIFY(folded > 0);
    QVERIFY(faqs);

    QStringList unnamed;
    const auto needNames = [&unnamed](const BusReader::View &view) {
        for (const Node &node : view.tree) {
            const bool container =
                node.role == u"page tab"_s || node.role == u"list"_s || node.role == u"tool bar"_s;
            if (container && node.showing() && node.name.trimmed().isEmpty())
                unnamed.append(node.describe());
        }
    };
    needNames(*bus);

    QVERIFY(reach(u"contact"_s));
    bus = BusReader::read();
    QVERIFY(bus);
    needNames(*bus);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    QStringList required;
    for (const Node &node : std::as_const(bus->tree)) {
        if (node.showing() && node.description == u"obligatorio"_s) {
            QVERIFY2(!node.name.contains(u'*'), qPrintable(node.describe()));
            required.append(node.name);
        }
    }
    QCOMPARE(required, (QStringList{u"Correo electrónico"_s, u"Tamaño de la Empresa (nº trabajadores)"_s,
                                    u"CNAE"_s, u"Seleccione la comunidad"_s, u"Consulta"_s}));
}

QTEST_MAIN(AtSpiTest)
#include "tst_atspi.moc"
