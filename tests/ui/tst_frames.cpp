#include "AppTour.h"
#include "TestSupport.h"

#include "app/TabbarViewController.h"
#include "controllers/news/FilterViewController.h"
#include "controllers/news/NewsViewController.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <functional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// Every frame the window shows while it lives, grabbed as it is swapped, before anything can
// change: the software renderer draws the grab from the scene the frame came from. `shows` says
// what each frame had on it that it should not have had, if anything.
class FrameRecorder
{
public:
    FrameRecorder(QQuickWindow *window, std::function<QString()> shows) : m_window(window)
    {
        m_connection = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this, shows = std::move(shows)] {
                // The grab draws the frame once more, and tells of no swap.
                if (m_grabbing)
                    return;
                m_grabbing = true;
                frames.append(m_window->grabWindow());
                m_grabbing = false;
                if (const QString shown = shows(); !shown.isEmpty())
                    faults.append(u"frame %1: %2"_s.arg(frames.size() - 1).arg(shown));
            },
            Qt::DirectConnection);
    }
    ~FrameRecorder() { QObject::disconnect(m_connection); }
    FrameRecorder(const FrameRecorder &) = delete;
    FrameRecorder &operator=(const FrameRecorder &) = delete;

    // The frames under the screenshot folder, and a sheet of all of them at a glance.
    void save(const QString &name) const
    {
        QDir dir(QStringLiteral(QUELVORA_SCREENSHOT_DIR) + u"/frames/"_s + QString(name).replace(u' ', u'-'));
        dir.removeRecursively();
        QDir().mkpath(dir.path());
        for (qsizetype i = 0; i < frames.size(); ++i)
            frames.at(i).save(dir.filePath(u"%1.png"_s.arg(i, 3, 10, QLatin1Char('0'))));
        if (frames.isEmpty())
            return;
        const QSize small = frames.first().size() / 3;
        constexpr int columns = 8;
        const int rows = int((frames.size() + columns - 1) / columns);
        QImage sheet(small.width() * columns, small.height() * rows, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.setPen(Qt::red);
        for (qsizetype i = 0; i < frames.size(); ++i) {
            const QRect cell(QPoint(int(i % columns) * small.width(), int(i / columns) * small.height()),
                             small);
            painter.drawImage(cell, frames.at(i));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.drawText(cell.adjusted(4, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(i));
        }
        painter.end();
        sheet.save(dir.filePath(u"sheet.png"_s));
    }

    QList<QImage> frames;
    QStringList faults;

private:
    QQuickWindow *m_window;
    QMetaObject::Connection m_connection;
    bool m_grabbing = false;
};

// A tooltip on screen, however faint, with what it says.
QString toolTipShown(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    TestSupport::collectItems(window->contentItem(), items);
    for (QQuickItem *item : std::as_const(items)) {
        // A popup's item belongs to the popup.
        if (item->inherits("QQuickPopupItem") && item->parent() && item->parent()->inherits("QQuickToolTip"))
            return u"a tooltip \"%1\" at opacity %2"_s.arg(item->parent()->property("text").toString())
                .arg(item->opacity());
    }
    return {};
}

// The activity box drawn: its words on screen.
QString boxShown(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    TestSupport::collectItems(window->contentItem(), items);
    for (QQuickItem *item : std::as_const(items)) {
        if (item->inherits("QQuickText")
            && item->property("text").toString() == ProgressOverlay::shared().text())
            return u"the activity box"_s;
    }
    return {};
}

QQuickItem *barButton(QQuickWindow *window, bool back)
{
    return TestSupport::findItem<QQuickItem>(window->contentItem(), [window, back](QQuickItem *item) {
        if (!item->inherits("QQuickToolButton"))
            return false;
        const qreal x = item->mapToScene(QPointF()).x();
        return back ? x < window->width() / 2 : x > window->width() / 2;
    });
}

QPoint middle(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

// What a transition draws, frame by frame: nothing that shows for a moment and goes, which a
// person sees as a flicker.
class FramesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        // A desktop's pointer hovers; the offscreen platform has none unless told.
        QGuiApplication::styleHints()->setUseHoverEffects(true);
        const auto failed = m_tour.start({});
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        // Only the software renderer can be grabbed from inside a frame it is swapping.
        if (m_tour.view()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
            QSKIP("frames are grabbed as they are swapped only with the software renderer");
    }
    void cleanupTestCase() { m_tour.stop(); }
    void cleanup()
    {
        QTest::mouseMove(m_tour.view(), QPoint(m_tour.view()->width() / 2, m_tour.view()->height() / 2));
        QUELVORA_NO_WARNINGS();
    }

    void aBarButtonsNameGoesWithItsPress_data();
    void aBarButtonsNameGoesWithItsPress();
    void aQuickLoadDrawsNoBox_data();
    void aQuickLoadDrawsNoBox();

private:
    AppTour m_tour;
};

void FramesTest::aBarButtonsNameGoesWithItsPress_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("back");
    // The framing screen has no button where the news screen's framing button was, and the
    // news screen none where the back button was.
    QTest::newRow("the framing button") << u"news"_s << false;
    QTest::newRow("back") << u"filter"_s << true;
}

// The pointer rests on a bar button and its name shows; once pressed, no frame of the next
// screen, nor of the slide to it, has the name or an empty box where it was.
void FramesTest::aBarButtonsNameGoesWithItsPress()
{
    QFETCH(QString, from);
    QFETCH(bool, back);
    QQuickWindow *window = m_tour.view();
    QVERIFY(m_tour.reach(from));
    QQuickItem *button = barButton(window, back);
    QVERIFY(button);
    const ViewController *screen = m_tour.stack(0)->topViewController();
    QTest::mouseMove(window, middle(button));
    QTRY_VERIFY(toolTipShown(window).contains(button->property("text").toString()));

    FrameRecorder recorder(window, [window] { return toolTipShown(window); });
    QTest::mouseClick(window, Qt::LeftButton, {}, middle(button));
    QTRY_VERIFY(m_tour.stack(0)->topViewController() != screen && m_tour.settled());
    recorder.save(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(!recorder.frames.isEmpty());
    QVERIFY2(recorder.faults.isEmpty(), qPrintable(recorder.faults.join(u'\n')));
}

void FramesTest::aQuickLoadDrawsNoBox_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("news") << 0;
    QTest::newRow("publications") << 1;
    QTest::newRow("faqs") << 2;
}

// A tab that loads on each visit and has its answer at once draws no activity box, not for a
// single frame. The grace is stretched so that "at once" holds on a busy machine too; that a
// slow load still draws the box is the glass test's hanging service.
void FramesTest::aQuickLoadDrawsNoBox()
{
    QFETCH(int, tab);
    QQuickWindow *window = m_tour.view();
    QVERIFY(m_tour.reach(u"contact"_s));
    const ProgressOverlay::Settings usual = ProgressOverlay::shared().settings();
    const auto restore = qScopeGuard([usual] { ProgressOverlay::shared().configure(usual); });
    ProgressOverlay::Settings patient = usual;
    patient.graceInterval = std::chrono::hours(1);
    ProgressOverlay::shared().configure(patient);

    QSignalSpy loads(&ProgressOverlay::shared(), &ProgressOverlay::shownChanged);
    FrameRecorder recorder(window, [window] { return boxShown(window); });
    const QString title = m_tour.tabbar()->viewControllers().at(tab)->tabBarItem()->title();
    QQuickItem *tabButton =
        TestSupport::findItem<QQuickItem>(window->contentItem(), [&title](QQuickItem *item) {
            return item->inherits("QQuickTabButton") && item->property("text").toString() == title;
        });
    QVERIFY(tabButton);
    QTest::mouseClick(window, Qt::LeftButton, {}, middle(tabButton));
    QTRY_COMPARE(m_tour.tabbar()->selectedIndex(), tab);
    // The load came and went.
    QTRY_VERIFY(loads.size() >= 2 && !ProgressOverlay::shared().isShown() && m_tour.settled());
    recorder.save(u"quick load "_s + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(!recorder.frames.isEmpty());
    QVERIFY2(recorder.faults.isEmpty(), qPrintable(recorder.faults.join(u'\n')));
}

QTEST_MAIN(FramesTest)
#include "tst_frames.moc"
