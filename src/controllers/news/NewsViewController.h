#pragma once

#include "models/New.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ListStatus.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The news tab: the service's news for the saved framing, newest as the service orders them.
// Every appearance loads afresh, except the one after the browser closes; saving the framing
// loads again at once.
class NewsViewController : public ViewController, public TableViewDelegate
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(TableView *newsTableView READ newsTableView CONSTANT)
    Q_PROPERTY(Label *notDataLabel READ notDataLabel CONSTANT)
    Q_PROPERTY(Label *framingLabel READ framingLabel CONSTANT)
    Q_PROPERTY(Button *filterButton READ filterButton CONSTANT)
    Q_PROPERTY(RefreshControl *refreshControl READ refreshControl CONSTANT)
    Q_PROPERTY(ListStatus *listStatus READ listStatus CONSTANT)

public:
    // What a news row gives its delegate.
    // LinkRole: the page the row opens, for its menu; empty where it opens none.
    enum Role { TitleRole = Qt::UserRole + 1, SummaryRole, DateRole, SourceRole, PictureRole, LinkRole };
    Q_ENUM(Role)

    explicit NewsViewController(QObject *parent = nullptr);

    RecordTableView<New> *newsTableView() const { return m_newsTableView; }
    Label *notDataLabel() const { return m_notDataLabel; }
    // The line under the title that says which news these are: the saved framing.
    Label *framingLabel() const { return m_framingLabel; }
    Button *filterButton() const { return m_filterButton; }
    RefreshControl *refreshControl() const { return m_refreshControl; }
    ListStatus *listStatus() const { return m_listStatus; }
    const QList<std::shared_ptr<New>> &newArray() const { return m_newArray; }
    bool isDetail() const { return m_isDetail; }

    // The "refreshNews" notice.
    void refreshNews();
    // The person's own reload (the list pulled down, or the keys): the notice's load, the rows
    // kept until the answer comes; nothing while a load is out.
    Q_INVOKABLE void refresh();
    // The filter button: the framing screen.
    Q_INVOKABLE void filter();

    void tableViewDidSelectRow(TableView *tableView, int row) override;

    // The query of the news request for the saved framing: only the levels that are set.
    static QVariantMap framingParameters();
    // The saved framing's names, community, province and sector, of the levels whose id is set;
    // "all the news" when none is.
    static QString framingText();

signals:
    // A load finished, whatever its outcome; for tests and the self-test start.
    void newsLoaded(bool succeeded);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void loadNews();

    RecordTableView<New> *m_newsTableView;
    Label *m_notDataLabel;
    Label *m_framingLabel;
    Button *m_filterButton;
    RefreshControl *m_refreshControl;
    ListStatus *m_listStatus;
    QList<std::shared_ptr<New>> m_newArray;
    bool m_isDetail = false;
};
