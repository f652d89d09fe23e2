#pragma once

#include "models/Publication.h"
#include "models/PublicationDetail.h"
#include "ui/Label.h"
#include "ui/ListStatus.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The publications of one type, loaded once per visit; a row opens its document in the in-app
// browser, and closing the browser shows the list as it was.
class PubliListViewController : public ViewController, public TableViewDelegate
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(TableView *publicationTableView READ publicationTableView CONSTANT)
    Q_PROPERTY(Label *notDataLabel READ notDataLabel CONSTANT)
    Q_PROPERTY(ListStatus *listStatus READ listStatus CONSTANT)
    Q_PROPERTY(RefreshControl *refreshControl READ refreshControl CONSTANT)

public:
    // What a publication's row gives its delegate.
    // LinkRole: the publication's page, for the row's menu; empty where it has none.
    enum Role { TitleRole = Qt::UserRole + 1, CoverRole, ButtonTitleRole, LinkRole };
    Q_ENUM(Role)

    explicit PubliListViewController(QObject *parent = nullptr);

    Label *titleLabel() const { return m_titleLabel; }
    RecordTableView<PublicationDetail> *publicationTableView() const { return m_publicationTableView; }
    Label *notDataLabel() const { return m_notDataLabel; }
    ListStatus *listStatus() const { return m_listStatus; }
    RefreshControl *refreshControl() const { return m_refreshControl; }
    const QList<std::shared_ptr<PublicationDetail>> &publicationArray() const { return m_publicationArray; }

    // The chosen type; set before the screen first appears.
    std::shared_ptr<Publication> publication() const { return m_publication; }
    void setPublication(std::shared_ptr<Publication> publication) { m_publication = std::move(publication); }

    // The back button.
    Q_INVOKABLE void back();
    // Pull-to-refresh, F5 or Ctrl+R: the type's list asked for again, the rows staying until the
    // answer replaces them.
    Q_INVOKABLE void refresh();

    // The query of the list request: the type's identifier, when it has one.
    static QVariantMap typeParameters(const Publication *type);

    void tableViewDidSelectRow(TableView *tableView, int row) override;

signals:
    // The load finished, whatever its outcome; for tests.
    void publicationsLoaded(bool succeeded);

protected:
    void viewDidLoad() override;

private:
    void loadPublications();

    Label *m_titleLabel;
    RecordTableView<PublicationDetail> *m_publicationTableView;
    Label *m_notDataLabel;
    ListStatus *m_listStatus;
    RefreshControl *m_refreshControl;
    QList<std::shared_ptr<PublicationDetail>> m_publicationArray;
    std::shared_ptr<Publication> m_publication;
};
