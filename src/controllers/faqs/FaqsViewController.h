#pragma once

#include "models/Faqs.h"
#include "ui/Label.h"
#include "ui/ListStatus.h"
#include "ui/RefreshControl.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The FAQ tab: the office's questions as the service orders them, each row unfolding in place
// to its answer and illustration, narrowed by a search over question and answer. Every
// appearance loads afresh, except the one after the illustration viewer closes, which finds
// the list as it was left.
class FaqsViewController : public ViewController, public TableViewDelegate, public SearchBarDelegate
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(TableView *faqsTableView READ faqsTableView CONSTANT)
    Q_PROPERTY(Label *notDataLabel READ notDataLabel CONSTANT)
    Q_PROPERTY(Label *notResultLabel READ notResultLabel CONSTANT)
    Q_PROPERTY(SearchBar *searchBar READ searchBar CONSTANT)
    Q_PROPERTY(RefreshControl *refreshControl READ refreshControl CONSTANT)
    Q_PROPERTY(ListStatus *listStatus READ listStatus CONSTANT)
    Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)

public:
    // What a row of the list gives its delegate.
    enum Role { QuestionRole = Qt::UserRole + 1, AnswerRole, PictureRole, KindRole };
    Q_ENUM(Role)
    // What a row shows: the question alone, or open with or without its illustration.
    enum class RowKind { FaqsCell, FaqsNotImageExpandCell, FaqsExpandCell };
    Q_ENUM(RowKind)

    explicit FaqsViewController(QObject *parent = nullptr);

    RecordTableView<Faqs> *faqsTableView() const { return m_faqsTableView; }
    Label *notDataLabel() const { return m_notDataLabel; }
    Label *notResultLabel() const { return m_notResultLabel; }
    SearchBar *searchBar() const { return m_searchBar; }
    RefreshControl *refreshControl() const { return m_refreshControl; }
    ListStatus *listStatus() const { return m_listStatus; }
    QString cancelTitle() const;

    const RecordList<Faqs> &faqsArray() const { return m_faqsArray; }
    const RecordList<Faqs> &faqsFilterArray() const { return m_faqsFilterArray; }
    bool isDetail() const { return m_isDetail; }

    // The person's own reload (the list pulled down, or the keys): the appearance's request,
    // with the rows, the search and the lists kept until the answer comes; nothing while a
    // load is out.
    Q_INVOKABLE void refresh();

    // The illustration of the unfolded row `row`: the picture full screen.
    Q_INVOKABLE void showImageWithSender(int row);
    // What the illustration's button says, for screen readers.
    Q_INVOKABLE QString imageButtonTitle() const;
    // The fold state of a row in words, for screen readers.
    Q_INVOKABLE QString foldState(bool unfolded) const;

    // The platform's default bar style: dark text on the light bar.
    int preferredStatusBarStyle() const { return 0; }

    void tableViewDidSelectRow(TableView *tableView, int row) override;

    void searchBarTextDidBeginEditing(SearchBar *bar) override;
    void searchBarTextDidEndEditing(SearchBar *bar) override;
    void searchBarTextDidChange(SearchBar *bar, const QString &text) override;
    void searchBarSearchButtonClicked(SearchBar *bar) override;
    void searchBarCancelButtonClicked(SearchBar *bar) override;

signals:
    // A load finished, whatever its outcome; for tests and the self-test start.
    void faqsLoaded(bool succeeded);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // An appearance's load starts the screen afresh; a refresh keeps what the person was at.
    enum class LoadKind { Appearance, Refresh };
    void loadFaqs(LoadKind kind);
    // Shows these of the loaded records in place of the rows shown.
    void showRows(const RecordList<Faqs> &rows);
    // The records a search for `text` keeps, all of them for no text; the no-result label says
    // when it keeps none.
    RecordList<Faqs> searchRows(const QString &text);

    RecordTableView<Faqs> *m_faqsTableView;
    Label *m_notDataLabel;
    Label *m_notResultLabel;
    SearchBar *m_searchBar;
    RefreshControl *m_refreshControl;
    ListStatus *m_listStatus;
    // Every record of the last load, and the ones the table shows: all of them or those the
    // search kept, in the same order. They share the record objects, so a row's fold state is
    // the same in both.
    RecordList<Faqs> m_faqsArray;
    // Question and answer of each record of m_faqsArray in their search form, made once per
    // load so a keystroke only compares.
    QList<std::pair<QString, QString>> m_searchForms;
    RecordList<Faqs> m_faqsFilterArray;
    // The searches of this load as typed, each holding the one before: a query's form and the
    // positions in m_faqsArray it kept. Typing on narrows the last one, so the next query looks
    // among its rows alone; deleting back finds its query here, already answered.
    struct PastSearch
    {
        QString folded;
        QList<qsizetype> kept;
    };
    QList<PastSearch> m_searchTrail;
    bool m_isDetail = false;
};
