#include "FaqsViewController.h"

#include "BDFPostPhotoViewerController.h"
#include "FaqsCell.h"
#include "FaqsExpandCell.h"
#include "FaqsNotImageExpandCell.h"
#include "helpers/Colors.h"
#include "helpers/ListLoad.h"
#include "helpers/Localization.h"
#include "helpers/ShownText.h"
#include "helpers/TextSearch.h"
#include "ui/BrowserViewController.h"

#include <QSet>

namespace {

constexpr qint64 kPlaceholderRGB = 0xEBEBEB;

std::pair<QString, QString> searchForms(const Faqs &faq)
{
    return {SearchQuery::fold(faq.pregunta.value_or(QString())),
            SearchQuery::fold(faq.respuesta.value_or(QString()))};
}

} // namespace

FaqsViewController::FaqsViewController(QObject *parent)
    : ViewController(QStringLiteral("FaqsPage"), parent),
      m_faqsTableView(new TableView(this)),
      m_notDataLabel(new Label(this)),
      m_notResultLabel(new Label(this)),
      m_searchBar(new SearchBar(this)),
      m_refreshControl(new RefreshControl(this))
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
    m_faqsTableView->setDataSource(this);
    m_faqsTableView->setDelegate(this);
    m_faqsTableView->registerCell(FaqsCell::kReuseIdentifier,
                                  [](QObject *parent) { return new FaqsCell(parent); });
    m_faqsTableView->registerCell(FaqsExpandCell::kReuseIdentifier,
                                  [](QObject *parent) { return new FaqsExpandCell(parent); });
    m_faqsTableView->registerCell(FaqsNotImageExpandCell::kReuseIdentifier,
                                  [](QObject *parent) { return new FaqsNotImageExpandCell(parent); });
    m_searchBar->setDelegate(this);
    m_searchBar->setPlaceholder(localized(QT_TRANSLATE_NOOP("Quelvora", "Buscar")));

    m_faqsTableView->setContentInsetTop(10);
    m_faqsTableView->setEstimatedRowHeight(250);
    m_faqsTableView->setDismissesKeyboardOnDrag(true);

    m_notDataLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "No hay FAQ disponibles")));
    m_notResultLabel->setText(localized(QT_TRANSLATE_NOOP("Quelvora", "Sin resultados")));
    setUpRefreshControl(m_refreshControl);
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
    loadRecords<Faqs, FaqsViewController>(
        this, QStringLiteral("prl/faq"), {},
        [kind](FaqsViewController *self, const RecordList<Faqs> &list) {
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
            self->m_searchForms.clear();
            for (const auto &faq : list) {
                self->m_searchForms.append(searchForms(*faq));
                faq->expand = faq->idFaqPrl && unfolded.contains(*faq->idFaqPrl);
            }
            if (kind == LoadKind::Refresh)
                self->searchBarTextDidChange(self->m_searchBar, self->m_searchBar->text());
            else
                self->showRows(self->m_faqsArray);
            self->m_notDataLabel->setHidden(!list.isEmpty());
            if (!self->m_faqsFilterArray.isEmpty())
                self->m_faqsTableView->scrollToRow(0, false);
            emit self->faqsLoaded(true);
        },
        [](FaqsViewController *self) { emit self->faqsLoaded(false); }, m_refreshControl);
}

void FaqsViewController::showRows(const RecordList<Faqs> &rows)
{
    m_faqsFilterArray = rows;
    m_faqsTableView->reloadData();
}

int FaqsViewController::tableViewNumberOfRows(TableView *)
{
    return int(m_faqsFilterArray.size());
}

TableViewCell *FaqsViewController::tableViewCellForRow(TableView *tableView, int row)
{
    const Faqs &faq = *m_faqsFilterArray.at(row);
    const bool hasPicture = faq.urlImagen && !faq.urlImagen->isEmpty();
    const QString title = ShownText::line(faq.pregunta.value_or(QString()));
    const QString answer = ShownText::passage(faq.respuesta.value_or(QString()));

    if (!faq.expand.value_or(false)) {
        auto *cell = static_cast<FaqsCell *>(tableView->dequeueReusableCell(FaqsCell::kReuseIdentifier, row));
        cell->setSelectionStyle(TableViewCell::SelectionStyleNone);
        cell->titleLabel()->setText(title);
        return cell;
    }
    if (!hasPicture) {
        auto *cell = static_cast<FaqsNotImageExpandCell *>(
            tableView->dequeueReusableCell(FaqsNotImageExpandCell::kReuseIdentifier, row));
        cell->setSelectionStyle(TableViewCell::SelectionStyleNone);
        cell->titleLabel()->setText(title);
        cell->answerLabel()->setText(answer);
        return cell;
    }
    auto *cell =
        static_cast<FaqsExpandCell *>(tableView->dequeueReusableCell(FaqsExpandCell::kReuseIdentifier, row));
    cell->setSelectionStyle(TableViewCell::SelectionStyleNone);
    cell->titleLabel()->setText(title);
    cell->answerLabel()->setText(answer);
    cell->imageButton()->setTag(row);
    // The picture's button shows the picture alone; this is what a screen reader says of it.
    cell->imageButton()->setTitle(localized(QT_TRANSLATE_NOOP("Quelvora", "Ampliar imagen")));
    ImageView *photo = cell->photoImageView();
    photo->setPlaceholderColor(colorFromRGB(kPlaceholderRGB));
    // Only a picture on the web is fetched; anything else leaves the grey placeholder.
    photo->setSource(BrowserViewController::webUrl(*faq.urlImagen).value_or(QUrl()));
    ImageButton *button = cell->imageButton();
    connect(button, &Button::tapped, this, [this, button] { showImageWithSender(button); });
    return cell;
}

void FaqsViewController::tableViewDidSelectRow(TableView *tableView, int row)
{
    tableView->deselectRow(row, true);
    if (row < 0 || row >= m_faqsFilterArray.size())
        return;
    Faqs &faq = *m_faqsFilterArray.at(row);
    faq.expand = !faq.expand.value_or(false);
    m_faqsTableView->reloadData();
}

void FaqsViewController::showImageWithSender(ImageButton *sender)
{
    if (!sender)
        return;
    const int row = sender->tag();
    if (row < 0 || row >= m_faqsFilterArray.size())
        return;
    const Faqs &faq = *m_faqsFilterArray.at(row);
    if (!faq.urlImagen || faq.urlImagen->isEmpty())
        return;
    m_isDetail = true;
    auto *cell = qobject_cast<FaqsExpandCell *>(m_faqsTableView->cellForRow(row));
    if (!cell)
        return;
    ImageView *photo = cell->photoImageView();
    auto *viewer = new BDFPostPhotoViewerController(photo, photo->source(), photo->placeholderColor());
    // The question names the picture for screen readers.
    viewer->setTitle(cell->titleLabel()->text());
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
    if (text.isEmpty()) {
        m_notResultLabel->setHidden(true);
        showRows(m_faqsArray);
        return;
    }
    // Always from the full list, so deleting a character brings back what a longer query dropped.
    const SearchQuery query(text);
    RecordList<Faqs> kept;
    for (qsizetype i = 0; i < m_faqsArray.size(); ++i) {
        const auto &[question, answer] = m_searchForms.at(i);
        if (query.matchesFolded(question) || query.matchesFolded(answer))
            kept.append(m_faqsArray.at(i));
    }
    m_notResultLabel->setHidden(!kept.isEmpty());
    showRows(kept);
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
