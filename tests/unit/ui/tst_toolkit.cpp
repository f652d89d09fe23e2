/*
 * Checks the rules of the user interface toolkit that the screens build on: when lifecycle calls
 * run, how tabs, stacks, modals and segues change what is visible, how alerts queue, and how a
 * table applies a filter. Most tests build a window out of Screen objects, which write each load,
 * appearance and disappearance into one shared log, then act and compare that log with the exact
 * sequence expected. The log and the main storyboard outlive a single test, so init clears both.
 * The table test needs no window and follows the model's signals instead.
 */
#include "TestSupport.h"

#include "app/TabbarViewController.h"
#include "helpers/Alerts.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/Storyboard.h"
#include "ui/StoryboardSegue.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"

#include <QAbstractItemModelTester>

#include <QPointer>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// A screen that writes its lifecycle calls into a shared log.
class Screen : public ViewController
{
    Q_OBJECT

public:
    // The log is only pointed to, so it has to outlive the screen. The name goes into the object
    // name as well, since segues and layers are identified by it in the tests.
    Screen(const QString &name, QStringList *log) : ViewController(u"Page"_s), m_name(name), m_log(log)
    {
        setObjectName(name);
    }

    // Filled in by prepareForSegue as identifier, arrow, destination, for example Open->Detail. It
    // stays empty while no segue has been performed from this screen.
    QString preparedSegue;
    QObject *preparedSender = nullptr;

protected:
    // Entries have the form name:call, so A:load means that the screen named A has loaded its
    // view.
    void viewDidLoad() override { m_log->append(m_name + u":load"_s); }
    void viewWillAppear(bool) override { m_log->append(m_name + u":appear"_s); }
    void viewWillDisappear(bool) override { m_log->append(m_name + u":disappear"_s); }
    void prepareForSegue(const StoryboardSegue &segue, QObject *sender) override
    {
        // The destination already exists at this point, which is what lets a screen pass data to
        // the next one before it is shown.
        preparedSegue = segue.identifier() + u"->"_s + segue.destination()->objectName();
        preparedSender = sender;
    }

private:
    QString m_name;
    QStringList *m_log;
};

} // namespace

class ToolkitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void init()
    {
        log.clear();
        // The storyboard is shared by the process, and the scenes registered by a test capture the
        // test object and its log, so each test starts with none.
        Storyboard::main().clear();
    }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    // The one rule every screen relies on: when viewWillAppear runs.
    void appearanceFollowsWhatIsOnScreen()
    {
        AppWindow window;
        auto *tabs = new TabBarController;
        auto *news = new Screen(u"A"_s, &log);
        auto *faqs = new Screen(u"B"_s, &log);
        auto *first = new NavigationController(news);
        auto *second = new NavigationController(faqs);
        tabs->setViewControllers({first, second});
        window.setRootViewController(tabs);

        // Empties the log before the action, so only the calls made by this one step are compared.
        // An empty result means a match; otherwise the text shows both sequences.
        auto step = [this](const std::function<void()> &action, const QStringList &expected) {
            log.clear();
            action();
            return log == expected ? QString()
                                   : u"got %1, expected %2"_s.arg(log.join(u' '), expected.join(u' '));
        };
        // Uses qFail directly because the QFAIL macro returns without a value, which a function
        // returning bool cannot do. The line reported is the one in here, so the text names the
        // step that went wrong.
        auto expectStep = [&step](const char *what, const std::function<void()> &action,
                                  const QStringList &expected) {
            const QString problem = step(action, expected);
            if (!problem.isEmpty())
                QTest::qFail(qPrintable(QString::fromLatin1(what) + u": "_s + problem), __FILE__, __LINE__);
            return problem.isEmpty();
        };

        // First display: only the selected tab's top screen loads and appears.
        QVERIFY(
            expectStep("first display", [&] { window.makeKeyAndVisible(); }, {u"A:load"_s, u"A:appear"_s}));
        // The screen that leaves hears of it before the new one loads, and B loads only now, on
        // its first visit.
        QVERIFY(expectStep("tab switch", [&] { tabs->selectItem(1); },
                           {u"A:disappear"_s, u"B:load"_s, u"B:appear"_s}));
        // The plain tab bar does nothing when the selected tab is tapped again. The application's
        // own subclass, tested further down, pops the stack instead.
        QVERIFY(expectStep("tapping the selected tab", [&] { tabs->selectItem(1); }, {}));

        auto *pushed = new Screen(u"C"_s, &log);
        QVERIFY(expectStep("push", [&] { second->pushViewController(pushed, true); },
                           {u"B:disappear"_s, u"C:load"_s, u"C:appear"_s}));
        // C is left on top of the second stack, so it is C that disappears here and C that comes
        // back in the next step, without loading again and without B being touched.
        QVERIFY(expectStep("switch away from a pushed screen", [&] { tabs->selectItem(0); },
                           {u"C:disappear"_s, u"A:appear"_s}));
        QVERIFY(
            expectStep("switch back to it", [&] { tabs->selectItem(1); }, {u"A:disappear"_s, u"C:appear"_s}));
        QVERIFY(
            expectStep("pop", [&] { second->popViewController(true); }, {u"C:disappear"_s, u"B:appear"_s}));
        // The root is never popped: the call gives back null and no lifecycle call runs. A failure
        // of the inner check ends only the lambda, but Qt Test still records it.
        QVERIFY(expectStep("pop with only the root left", [&] { QVERIFY(!second->popViewController(true)); },
                           {}));

        auto *modal = new Screen(u"M"_s, &log);
        // A full-screen modal covers B completely and so counts as B leaving the screen, just as a
        // push does.
        QVERIFY(expectStep("full-screen modal", [&] { faqs->presentViewController(modal, true); },
                           {u"B:disappear"_s, u"M:load"_s, u"M:appear"_s}));
        QCOMPARE(faqs->presentedViewController(), modal);
        // An alert does not cover the screen in this sense: the modal below it neither disappears
        // nor appears again, before or after the answer.
        QVERIFY(expectStep("alerts over a modal change nothing", [&] { showErrorAlert(modal); }, {}));
        window.respondToAlert(0);
        // The modal is dismissed through itself, and the screen that presented it must then hold
        // no reference to it.
        QVERIFY(expectStep("modal dismissed", [&] { modal->dismissViewController(true); },
                           {u"M:disappear"_s, u"B:appear"_s}));
        QVERIFY(!faqs->presentedViewController());

        // A screen loads once, however often it appears.
        QVERIFY(expectStep("third visit", [&] { tabs->selectItem(0); }, {u"B:disappear"_s, u"A:appear"_s}));
    }

    void screensOffScreenDoNotAppear()
    {
        AppWindow window;
        auto *root = new Screen(u"R"_s, &log);
        auto *navigation = new NavigationController(root);
        window.setRootViewController(navigation);
        // The push happens while nothing is visible, so it only rearranges the stack. R is covered
        // before the window shows and therefore never loads.
        navigation->pushViewController(new Screen(u"P"_s, &log), false);
        QVERIFY(log.isEmpty()); // the window is not shown yet
        window.makeKeyAndVisible();
        QCOMPARE(log, (QStringList{u"P:load"_s, u"P:appear"_s}));
    }

    void selectingATabBringsItsStackBackToTheRoot()
    {
        AppWindow window;
        // This is the application's tab bar, which adds the return to the root on top of what
        // TabBarController does.
        auto *tabbar = new TabbarViewController;
        auto *root = new Screen(u"R"_s, &log);
        auto *other = new Screen(u"O"_s, &log);
        auto *stack = new NavigationController(root);
        tabbar->setViewControllers({stack, new NavigationController(other)});
        window.setRootViewController(tabbar);
        window.makeKeyAndVisible();
        stack->pushViewController(new Screen(u"S1"_s, &log), false);
        stack->pushViewController(new Screen(u"S2"_s, &log), false);
        QCOMPARE(stack->viewControllers().size(), 3);

        // From another tab: the stack is cut back before it shows, so only its root appears.
        tabbar->selectItem(1);
        // Cleared after leaving the tab, so the disappearance of S2 is not in the log. An
        // S2:appear in the comparison below would mean the stack was cut back too late.
        log.clear();
        tabbar->selectItem(0);
        QCOMPARE(stack->viewControllers(), (QList<ViewController *>{root}));
        QCOMPARE(log, (QStringList{u"O:disappear"_s, u"R:appear"_s}));

        // Tapping the tab that is already selected pops its stack too.
        stack->pushViewController(new Screen(u"S3"_s, &log), false);
        log.clear();
        tabbar->selectItem(0);
        QCOMPARE(stack->viewControllers().size(), 1);
        // With the tab already on screen the pop is visible, so S3 disappears where the other
        // tab's screen did before.
        QCOMPARE(log, (QStringList{u"S3:disappear"_s, u"R:appear"_s}));
    }

    void poppedScreensAreReleased()
    {
        AppWindow window;
        auto *navigation = new NavigationController(new Screen(u"R"_s, &log));
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        // A QPointer turns null when its object is deleted, which lets the end of the test watch
        // for the release without touching freed memory.
        QPointer<ViewController> first = new Screen(u"X"_s, &log);
        QPointer<ViewController> second = new Screen(u"Y"_s, &log);
        navigation->pushViewController(first, false);
        navigation->pushViewController(second, false);
        const QList<ViewController *> popped = navigation->popToRootViewController(false);
        // The popped screens come back from the top down: Y was pushed last and is first in the
        // list.
        QCOMPARE(popped, (QList<ViewController *>{second, first}));
        // A late tap on a screen on its way out finds no stack to pop.
        QVERIFY(!second->navigationController());
        QCOMPARE(navigation->rootViewController()->navigationController(), navigation);
        // The screens are detached at once but deleted later, so the check has to keep the event
        // loop running until both pointers are null.
        QTRY_VERIFY(!first && !second);
    }

    void seguesMakeTheirDestinationFromTheStoryboard()
    {
        Storyboard &storyboard = Storyboard::main();
        // The scene is a function that makes a new screen on each call, so the two segues below
        // each get a destination of their own.
        storyboard.registerScene(u"Detail"_s, [this] { return new Screen(u"Detail"_s, &log); });
        storyboard.registerSegue(u"Open"_s, u"Detail"_s, StoryboardSegue::Kind::Show);
        // Both segues lead to the same scene and differ only in kind: one pushes onto the stack,
        // the other covers the window.
        storyboard.registerSegue(u"Cover"_s, u"Detail"_s, StoryboardSegue::Kind::PresentFullScreen);

        AppWindow window;
        auto *source = new Screen(u"Src"_s, &log);
        auto *navigation = new NavigationController(source);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();

        QObject sender;
        source->performSegue(u"Open"_s, &sender);
        QCOMPARE(source->preparedSegue, u"Open->Detail"_s);
        QCOMPARE(source->preparedSender, &sender);
        QCOMPARE(navigation->topViewController()->objectName(), u"Detail"_s);

        // Takes the pushed screen off again, so that the source is back on top when it presents
        // the second one.
        navigation->popViewController(false);
        source->performSegue(u"Cover"_s, source);
        // A presented screen becomes a layer of the window and not a member of the stack, so it is
        // looked for there.
        QCOMPARE(window.topLayer()->objectName(), u"Detail"_s);

        log.clear();
        // An identifier that was never registered makes no screen and changes nothing on display.
        window.topLayer()->performSegue(u"NoSuchSegue"_s, nullptr);
        QVERIFY(log.isEmpty());
    }

    void alertsShowOneAtATime()
    {
        AppWindow window;
        auto *screen = new Screen(u"S"_s, &log);
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        // Counts the handlers that ran, to show that one answer runs the action of the visible
        // alert and leaves the waiting one alone.
        int handled = 0;
        for (const char *title : {"first", "second"}) {
            auto *alert = new AlertController(QString::fromLatin1(title), u"message"_s);
            alert->addAction({u"OK"_s, AlertController::ActionStyle::Default, [&handled] { ++handled; }});
            screen->presentAlert(alert);
        }
        // The alert on display counts as pending together with the one behind it. Answering with 0
        // picks the first action, and the next alert moves up during that same call.
        QCOMPARE(window.pendingAlertCount(), 2);
        QCOMPARE(window.currentAlert()->title(), u"first"_s);
        window.respondToAlert(0);
        QCOMPARE(handled, 1);
        QCOMPARE(window.currentAlert()->title(), u"second"_s);
        window.respondToAlert(0);
        QVERIFY(!window.currentAlert());
        QCOMPARE(handled, 2);
    }

    // A filter's rows arrive by removals and insertions of runs: after every one of them the
    // model shows exactly the rows it showed before with that run taken out or put in, and at
    // the end the rows asked for, in their order.
    void filterChangesRowsRunByRun_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        const QList<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("every other row goes") << ten << QList<int>{0, 2, 4, 6, 8};
        QTest::newRow("every other row comes") << QList<int>{1, 3, 5, 7, 9} << ten;
        QTest::newRow("head and tail go") << ten << QList<int>{3, 4, 5};
        // Rows 0, 3, 4 and 9 stay. The runs 1 to 2 and 5 to 8 go, while 10 and 11 come in after 0,
        // 12 after 4 and 13 at the end.
        QTest::newRow("runs go and come at once") << ten << QList<int>{0, 10, 11, 3, 4, 12, 9, 13};
        QTest::newRow("all go") << ten << QList<int>{};
        QTest::newRow("all come") << QList<int>{} << ten;
        QTest::newRow("nothing changes") << ten << ten;
    }
    void filterChangesRowsRunByRun()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        // One record per number, shared between the two lists as a screen's records are.
        std::map<int, std::shared_ptr<int>> records;
        const auto rowsOf = [&records](const QList<int> &numbers) {
            QList<std::shared_ptr<int>> rows;
            for (const int n : numbers) {
                // The map makes an empty pointer on the first use of a number; it is filled once,
                // and later lists get the same record.
                auto &record = records[n];
                if (!record)
                    record = std::make_shared<int>(n);
                rows.append(record);
            }
            return rows;
        };
        // The table gets its role names and a function that reads a value from a record; a role it
        // does not know gives an empty value.
        RecordTableView<int> table({{Qt::UserRole, "n"}}, [](const int &n, int, int role) {
            return role == Qt::UserRole ? QVariant(n) : QVariant();
        });
        // Filled before the handlers are connected, so this reset does not count as one made by
        // the filter.
        table.resetRows(rowsOf(before));
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);

        const auto shown = [&table] {
            QList<int> numbers;
            for (int row = 0; row < table.rowCount(); ++row)
                numbers.append(table.data(table.index(row), Qt::UserRole).toInt());
            return numbers;
        };
        // A copy of the rows that is changed only by what the signals say, to be compared with the
        // table after each of them.
        QList<int> expected = before;
        bool reset = false;
        connect(&table, &QAbstractItemModel::modelReset, this, [&reset] { reset = true; });
        connect(&table, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int first, int last) {
                    // Both ends of the run are included, so removing rows 1 to 2 takes out 2 - 1 +
                    // 1 = 2 entries.
                    expected.remove(first, last - first + 1);
                    QCOMPARE(shown(), expected);
                });
        connect(&table, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first, int last) {
                    // The new numbers are copied from the table itself, so this step proves that
                    // the rows around the run did not move or change. Whether the inserted rows
                    // are the right ones is settled by the comparison with the requested list at
                    // the end.
                    const QList<int> now = shown();
                    // Going upward matters: each insert at its final index relies on the rows
                    // before it being in place already.
                    for (int row = first; row <= last; ++row)
                        expected.insert(row, now.at(row));
                    QCOMPARE(now, expected);
                });
        table.showRows(rowsOf(after));
        QCOMPARE(shown(), after);
        // The copy ends up equal to the requested rows only if the signals described the whole
        // change, with nothing altered unannounced.
        QCOMPARE(expected, after);
        QVERIFY(!reset);
    }

private:
    // The toolkit's screens read the preference store; the person's own file stays untouched.
    TestSupport::IsolatedHome home;
    // Screens keep a pointer to this list. The windows that hold them are local to the tests, so
    // the screens are finished with it before the test object goes.
    QStringList log;
};

QTEST_GUILESS_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
