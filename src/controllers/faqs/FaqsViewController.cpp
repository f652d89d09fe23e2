#include "FaqsViewController.h"

#include "BDFPostPhotoViewerController.h"
#include "helpers/Colors.h"
#include "helpers/ListLoad.h"
#include "helpers/Localization.h"
#include "helpers/ShownText.h"
#include "helpers/TextSearch.h"
#include "ui/BrowserViewController.h"

#include <QSet>

namespace {

constexpr qint64 kPlaceholderRGB = 0xEBEBEB;
// Searches kept while typing on: each a list of positions, a few KiB in practice and 80 KiB at
// most over 10,000 questions.
constexpr qsizetype kSearchTrailLength = 32;

bool hasPicture(const Faqs &faq)
{
    return faq.urlImagen && !faq.urlImagen->isEmpty();
}

QVariant rowData(const Faqs &faq, int role)
{
    using Role = FaqsViewController::Role;
    using Kind = FaqsViewController::RowKind;
    switch (role) {
    case Role::QuestionRole:
        return ShownText::line(faq.pregunta.value_or(QString()));
    case Role::AnswerRole:
        return ShownText::passage(faq.respuesta.value_or(QString()));
    case Role::PictureRole:
        // Only a picture on the web is fetched; anything else leaves the grey placeholder.
        return hasPicture(faq) ? BrowserViewController::webUrl(*faq.urlImagen).value_or(QUrl()) : QUrl();
    case Role::KindRole:
        if (!faq.expand.value_or(false))
            return int(Kind::FaqsCell);
        return int(hasPicture(faq) ? Kind::FaqsExpandCell : Kind::FaqsNotImageExpandCell);
    default:
        return {};
    }
}

std::pair<QString, QString> searchForms(const Faqs &faq)
{
    return {SearchQuery::fold(faq.pregunta.value_or(QString())),
            SearchQuery::fold(faq.respuesta.value_or(QString()))};
}

} // namespace

FaqsViewController::FaqsViewController(QObject *parent)
    : ViewController(QStringLiteral("FaqsPage"), parent),
      m_faqsTableView(new RecordTableView<Faqs>(
          {{QuestionRole, "question"}, {AnswerRole, "answer"}, {PictureRole, "picture"}, {KindRole, "kind"}},
          [](const Faqs &faq, int, int role) { return rowData(faq, role); }, this)),
      m_notDataLabel(new Label(this)),
      m_notResultLabel(new Label(this)),
      m_searchBar(new SearchBar(this)),
      m_refreshControl(new RefreshControl(this)),
      m_listStatus(new ListStatus(this))
{
    setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Preguntas frecuentes")));
}

QString FaqsViewController::cancelTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Cancelar"));
}

void FaqsViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_faqsTableView->setDelegate(this);
    m_searchBar->setDelegate(this);
    m_searchBar->setPlaceholder(localized(QT_TRANSLATE_NOOP("Quelvora", "Buscar")));

    m_faqsTableView->setContentInsetTop(10);
    m_faqsTableView->setEstimatedRowHeight(250);
    m_faqsTableView->setDismissesKeyboardOnDrag(true);

    m_notDataLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "No hay FAQ disponibles")));
    m_notResultLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "Sin resultados")));
    setUpRefreshControl(m_refreshControl);
    setUpListStatus(m_listStatus, m_faqsTableView, m_notDataLabel, this,
                    [this] { loadFaqs(LoadKind::Appearance); });
}

void FaqsViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (!m_isDetail) {
        m_searchBar->setText(QString());
        m_notDataLabel->setHidden(true);
        m_notResultLabel->setHidden(true);
        // The rows on screen stay until the answer replaces them.
        m_faqsArray.clear();
        m_searchForms.clear();
        m_searchTrail.clear();
        loadFaqs(LoadKind::Appearance);
    }
    m_isDetail = false;
}

void FaqsViewController::refresh()
{
    if (m_refreshControl->beginRefreshing())
        loadFaqs(LoadKind::Refresh);
}

void FaqsViewController::loadFaqs(LoadKind kind)
{
    using SearchForms = QList<std::pair<QString, QString>>;
    loadRecords<Faqs, SearchForms, FaqsViewController>(
        this, QStringLiteral("prl/faq"), {},
        // Folded with the reading of the reply, off the main thread: a long list's texts would
        // otherwise hold the screen while it opens.
        [](const RecordList<Faqs> &list) {
            SearchForms forms;
            forms.reserve(list.size());
            for (const auto &faq : list)
                forms.append(searchForms(*faq));
            return forms;
        },
        [kind](FaqsViewController *self, const RecordList<Faqs> &list, const SearchForms &forms) {
            // A refresh leaves open the questions the person had open, where the service still
            // has them (its id says it is the same question), and their search as typed; the
            // new records are new objects, so the state is carried over by id. Everything else
            // comes folded, as after any load.
            QSet<qint64> unfolded;
            if (kind == LoadKind::Refresh) {
                for (const auto &faq : std::as_const(self->m_faqsArray)) {
                    if (faq->expand.value_or(false) && faq->idFaqPrl)
                        unfolded.insert(*faq->idFaqPrl);
                }
            }
            self->m_faqsArray = list;
            self->m_searchForms = forms;
            self->m_searchTrail.clear();
            for (const auto &faq : list)
                faq->expand = faq->idFaqPrl && unfolded.contains(*faq->idFaqPrl);
            // New records: the rows start again, in one reset.
            self->m_faqsFilterArray =
                kind == LoadKind::Refresh ? self->searchRows(self->m_searchBar->text()) : self->m_faqsArray;
            self->m_faqsTableView->resetRows(self->m_faqsFilterArray);
            self->m_notDataLabel->setHidden(!list.isEmpty());
            if (!self->m_faqsFilterArray.isEmpty())
                self->m_faqsTableView->scrollToRow(0, false);
        },
        [](FaqsViewController *self, bool succeeded) { emit self->faqsLoaded(succeeded); }, m_refreshControl,
        m_listStatus);
}

void FaqsViewController::showRows(const RecordList<Faqs> &rows)
{
    m_faqsFilterArray = rows;
    m_faqsTableView->showRows(rows);
}

QString FaqsViewController::imageButtonTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Ampliar imagen"));
}

QString FaqsViewController::foldState(bool unfolded) const
{
    return unfolded ? localized(QT_TRANSLATE_NOOP("Quelvora", "Desplegada"))
                    : localized(QT_TRANSLATE_NOOP("Quelvora", "Plegada"));
}

void FaqsViewController::tableViewDidSelectRow(TableView *tableView, int row)
{
    tableView->deselectRow(row, true);
    if (row < 0 || row >= m_faqsFilterArray.size())
        return;
    Faqs &faq = *m_faqsFilterArray.at(row);
    faq.expand = !faq.expand.value_or(false);
    // That row alone is drawn again, in its place: the list does not move.
    m_faqsTableView->recordChanged(row);
}

void FaqsViewController::showImageWithSender(int row)
{
    if (row < 0 || row >= m_faqsFilterArray.size())
        return;
    const Faqs &faq = *m_faqsFilterArray.at(row);
    if (!hasPicture(faq))
        return;
    m_isDetail = true;
    // A folded row shows no picture to open.
    if (!faq.expand.value_or(false))
        return;
    auto *viewer = new BDFPostPhotoViewerController(nullptr, rowData(faq, PictureRole).toUrl(),
                                                    colorFromRGB(kPlaceholderRGB));
    // The question names the picture for screen readers.
    viewer->setTitle(rowData(faq, QuestionRole).toString());
    m_searchBar->resignFirstResponder();
    presentViewController(viewer, true);
}

void FaqsViewController::searchBarTextDidBeginEditing(SearchBar *bar)
{
    bar->setShowsCancelButton(true);
}

void FaqsViewController::searchBarTextDidEndEditing(SearchBar *bar)
{
    bar->setShowsCancelButton(false);
}

void FaqsViewController::searchBarTextDidChange(SearchBar *, const QString &text)
{
    showRows(searchRows(text));
}

RecordList<Faqs> FaqsViewController::searchRows(const QString &text)
{
    if (text.isEmpty()) {
        m_searchTrail.clear();
        m_notResultLabel->setHidden(true);
        return m_faqsArray;
    }
    const SearchQuery query(text);
    const QString folded = query.folded();
    // A query that holds an earlier one finds a part of what that one found, so only its rows
    // are compared; the same query again (deleted back to) is answered already. The searches
    // the query does not hold (a letter deleted, a word changed, an accent that merges with the
    // letter before it) are of no more use.
    while (!m_searchTrail.isEmpty() && !folded.contains(m_searchTrail.constLast().folded))
        m_searchTrail.removeLast();
    if (m_searchTrail.isEmpty() || m_searchTrail.constLast().folded != folded) {
        PastSearch search{folded, {}};
        const auto consider = [&](qsizetype i) {
            const auto &[question, answer] = m_searchForms.at(i);
            if (query.matchesFolded(question) || query.matchesFolded(answer))
                search.kept.append(i);
        };
        if (m_searchTrail.isEmpty()) {
            for (qsizetype i = 0; i < m_faqsArray.size(); ++i)
                consider(i);
        } else {
            for (const qsizetype i : std::as_const(m_searchTrail.constLast().kept))
                consider(i);
        }
        // Long queries typed without a deletion keep only the recent searches.
        if (m_searchTrail.size() >= kSearchTrailLength)
            m_searchTrail.removeFirst();
        m_searchTrail.append(std::move(search));
    }
    const QList<qsizetype> &positions = m_searchTrail.constLast().kept;
    RecordList<Faqs> kept;
    kept.reserve(positions.size());
    for (const qsizetype i : positions)
        kept.append(m_faqsArray.at(i));
    m_notResultLabel->setHidden(!kept.isEmpty());
    return kept;
}

void FaqsViewController::searchBarSearchButtonClicked(SearchBar *bar)
{
    bar->resignFirstResponder();
}

void FaqsViewController::searchBarCancelButtonClicked(SearchBar *bar)
{
    bar->setText(QString());
    bar->resignFirstResponder();
    m_notResultLabel->setHidden(true);
    showRows(m_faqsArray);
}
