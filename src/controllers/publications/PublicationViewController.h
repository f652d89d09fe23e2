#pragma once

#include "models/Publication.h"
#include "ui/Label.h"
#include "ui/ListStatus.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <QUrl>

// The publications tab: the service's publication types, each with the icon its name calls for.
// Every appearance loads the types afresh, coming back from a type's publications included.
class PublicationViewController : public ViewController, public TableViewDelegate
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(Label *titleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(TableView *publicationTableView READ publicationTableView CONSTANT)
    Q_PROPERTY(Label *notDataLabel READ notDataLabel CONSTANT)
    Q_PROPERTY(RefreshControl *refreshControl READ refreshControl CONSTANT)
    Q_PROPERTY(ListStatus *listStatus READ listStatus CONSTANT)

public:
    // What a type's row gives its delegate.
    enum Role { TitleRole = Qt::UserRole + 1, IconRole };
    Q_ENUM(Role)

    explicit PublicationViewController(QObject *parent = nullptr);

    Label *titleLabel() const { return m_titleLabel; }
    RecordTableView<Publication> *publicationTableView() const { return m_publicationTableView; }
    Label *notDataLabel() const { return m_notDataLabel; }
    RefreshControl *refreshControl() const { return m_refreshControl; }
    ListStatus *listStatus() const { return m_listStatus; }
    const QList<std::shared_ptr<Publication>> &publicationArray() const { return m_publicationArray; }
    std::shared_ptr<Publication> publicationSel() const { return m_publicationSel; }

    // The image asset a type's name calls for ("ico_anuarios" …), or an empty text for none.
    static QString iconName(const std::optional<QString> &detalle);
    // Where the asset of that name lives among the app's resources; empty for no name.
    static QUrl iconUrl(const QString &name);

    // The person's own reload (the list pulled down, or the keys): the appearance's load, the
    // rows kept until the answer comes; nothing while a load is out.
    Q_INVOKABLE void refresh();

    void tableViewDidSelectRow(TableView *tableView, int row) override;

signals:
    // A load finished, whatever its outcome; for tests and the self-test start.
    void publicationsLoaded(bool succeeded);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void prepareForSegue(const StoryboardSegue &segue, QObject *sender) override;

private:
    void loadTypes();

    Label *m_titleLabel;
    RecordTableView<Publication> *m_publicationTableView;
    Label *m_notDataLabel;
    RefreshControl *m_refreshControl;
    ListStatus *m_listStatus;
    QList<std::shared_ptr<Publication>> m_publicationArray;
    std::shared_ptr<Publication> m_publicationSel;
    // Nothing sets it: no screen reached from here returns wanting the types kept.
    bool m_isDetail = false;
};
