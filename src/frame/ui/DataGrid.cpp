/*
 * Shows rows in a table with sorting, filtering, grouping and a footer of sums. It works in two
 * ways. With a list query, sorts and filters go into the SQL and reload() reads again through a
 * ListReader, whose rows come in portions by takeRows() until endReading(). Without one, the rows
 * in memory are sorted in the model and filtered by hiding them in the view. View rows and data
 * rows are numbered apart, because group rows stand between the data, so methods translate through
 * the model and take a negative data row as "no data here".
 */
#include "frame/ui/DataGrid.h"

#include <algorithm>

#include "frame/ui/GridColours.h"
#include "frame/ui/GridHeader.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/ListReader.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Money.h"

namespace {

// The rows read on their own first: more than a window shows.
constexpr int FirstPageRows = 200;
// Milliseconds reload() waits for the first rows before it returns; a negative value waits for the
// whole list. One value serves all grids.
int g_firstScreenWait = DataGrid::DefaultFirstScreenWait;

QString rowsText(int rows)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(rows);
}

} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent)
    , m_view(new QTableView(this))
    , m_model(new GridModel(this))
{
    m_header = new GridHeader(this);
    m_view->setHorizontalHeader(m_header);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->setDefaultSectionSize(22);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->hide();
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Base, GridColours::background);
    pal.setColor(QPalette::Highlight, GridColours::selection);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    m_view->setPalette(pal);
    m_view->installEventFilter(this);

    m_footer = new GridFooter(this, m_header);
    m_footer->hide();

    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(QStringLiteral("pnlFiltre"));
    auto *fl = new QHBoxLayout(m_filterBar);
    fl->setContentsMargins(4, 2, 4, 2);
    auto *clear = new QToolButton(m_filterBar);
    clear->setText(QStringLiteral("✕"));
    clear->setToolTip(QStringLiteral("Filtreyi Temizle"));
    clear->setObjectName(QStringLiteral("btnFiltreTemizle"));
    m_filterLabel = new QLabel(m_filterBar);
    m_filterLabel->setObjectName(QStringLiteral("lblFiltre"));
    fl->addWidget(clear);
    fl->addWidget(m_filterLabel, 1);
    m_filterBar->setStyleSheet(QStringLiteral("#pnlFiltre { background: #FFF6D5; }"));
    m_filterBar->hide();
    connect(clear, &QToolButton::clicked, this, [this] { clearFilter(); });

    m_loadBar = new QWidget(this);
    m_loadBar->setObjectName(QStringLiteral("pnlOkuma"));
    auto *ll = new QHBoxLayout(m_loadBar);
    ll->setContentsMargins(4, 2, 4, 2);
    m_loadLabel = new QLabel(m_loadBar);
    m_loadLabel->setObjectName(QStringLiteral("lblOkuma"));
    m_loadCancel = new QToolButton(m_loadBar);
    m_loadCancel->setObjectName(QStringLiteral("btnOkumaVazgec"));
    m_loadCancel->setText(QStringLiteral("Vazgeç"));
    ll->addWidget(m_loadLabel, 1);
    ll->addWidget(m_loadCancel);
    m_loadBar->setStyleSheet(QStringLiteral("#pnlOkuma { background: #E4EEF8; }"));
    m_loadBar->hide();
    // The button has two jobs, matching the captions updateLoadBar() gives it: stop a read that is
    // going on, or start a stopped one again. The exception is caught here because no caller
    // stands above a Qt slot to do so.
    connect(m_loadCancel, &QToolButton::clicked, this, [this] {
        if (isLoading()) {
            cancelLoading();
            return;
        }
        try {
            reload(); // a stopped read, read again
        } catch (const DbError &e) {
            Dialogs::messageBox(QStringLiteral("Hata : ") + e.message(), Dialogs::Error);
        }
    });

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(m_view, 1);
    root->addWidget(m_footer);
    root->addWidget(m_filterBar);
    root->addWidget(m_loadBar);

    connect(m_header, &QHeaderView::sectionClicked, this,
            [this](int logical) { headerClicked(logical, QApplication::keyboardModifiers()); });
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_header, &QHeaderView::customContextMenuRequested, this, [this](const QPoint &pos) { headerMenu(pos); });
    connect(m_header, &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (m_model->isGroupRow(i.row())) {
            m_model->toggleGroup(i.row());
            refreshSpans();
            return;
        }
        const int row = m_model->dataRow(i.row());
        if (row >= 0)
            emit rowActivated(row);
    });
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (m_model->isGroupRow(i.row())) {
            m_model->toggleGroup(i.row());
            refreshSpans();
        }
    });
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, changed, this, [this] { updateFooter(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { updateFooter(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Group rows may have changed places, so their spans are set anew. The cached sums are
        // dropped last, once it is settled which rows are hidden.
        refreshSpans();
        hideFilteredRows(); // a reset (a group opened or closed) shows every row of the view again
        updateFooter();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_settingCurrent)
                    m_pendingKey = QVariant(); // the user chose a row: the remembered one is not looked for any more
                emit currentRowChanged(m_model->dataRow(current.row()));
            });
}

DataGrid::~DataGrid()
{
    m_reader.reset(); // a read still going is stopped and its thread ends before the rest goes
    // The header and the footer ask the grid for its bands and sums while they are hidden; a
    // grid closed as a window hides its children only after this part of it is gone, so the view
    // (and its header) goes first.
    delete m_view;
    m_view = nullptr;
}

// Keys of the view come here first. Escape is swallowed only while a list is being read, and Enter
// without modifiers only on a data row; returning true keeps the key from going further, for
// example to a dialog's default button.
bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && isLoading()) {
            cancelLoading();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            const int row = currentRowIndex();
            if (row >= 0) {
                emit rowActivated(row);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    for (int c = 0; c < columns.size(); ++c) {
        m_view->setColumnHidden(c, !columns[c].visible);
        if (columns[c].width > 0)
            m_view->setColumnWidth(c, columns[c].width);
    }
    bool anyMoney = false;
    for (const GridColumn &c : columns)
        anyMoney = anyMoney || c.money;
    if (anyMoney)
        setFooterVisible(true);
}

void DataGrid::setBands(const QStringList &captions)
{
    m_bands = captions;
    m_header->updateGeometry();
    m_header->viewport()->update();
    // A column may move only within its band.
    connect(m_header, &QHeaderView::sectionMoved, this, [this](int logical, int, int newVisual) {
        // Moves made while the layout is put back raise this signal too; the flag keeps them from
        // being judged again.
        if (m_applyingLayout || m_bands.isEmpty())
            return;
        const int band = m_model->columns().value(logical).band;
        const auto bandOfVisual = [this](int visual) {
            const int l = m_header->logicalIndex(visual);
            return m_model->columns().value(l).band;
        };
        // Bands must not decrease from left to right. With bands 0 0 1 1, dragging the third
        // column to the front puts a band 0 column on the right of band 1, so rightOk is false and
        // the move is undone.
        const bool leftOk = newVisual == 0 || bandOfVisual(newVisual - 1) == band || bandOfVisual(newVisual - 1) < band;
        const bool rightOk = newVisual + 1 >= m_header->count() || bandOfVisual(newVisual + 1) == band
            || bandOfVisual(newVisual + 1) > band;
        if (!leftOk || !rightOk) {
            m_applyingLayout = true;
            applyLayout(); // back to the remembered order
            m_applyingLayout = false;
        }
    });
}

void DataGrid::load(Query &query)
{
    m_model->load(query);
    applyClientFilterAndSort();
    if (m_model->rowCount() > 0 && !m_view->currentIndex().isValid())
        m_view->setCurrentIndex(m_model->index(0, 0));
}

void DataGrid::setRows(const QStringList &fields, const QVector<QVector<QVariant>> &rows)
{
    m_model->setRows(fields, rows);
    applyClientFilterAndSort();
}

void DataGrid::setSource(const ListQuery &query)
{
    m_source = query;
}

QString DataGrid::listSql(QVariantList *binds) const
{
    return GridQuery::build(m_source, m_filters, m_sorts, {}, binds);
}

// Uses the same source, filters and sorts as listSql(), so a report follows what the grid shows,
// with the extra condition added.
QString DataGrid::reportSql(const ExtraCondition &extra, QVariantList *binds) const
{
    return GridQuery::build(m_source, m_filters, m_sorts, extra, binds);
}

void DataGrid::setFirstScreenWait(int ms)
{
    g_firstScreenWait = ms;
}

// Reads the list from the server again with the present filters and sorts. The key of the current
// row is remembered so that the same record becomes current when its row arrives. A list that ends
// within the wait is complete on return and its failure is thrown as DbError; a longer one goes on
// through takeRows(), where a failure shows as a message box.
void DataGrid::reload()
{
    if (!hasSource())
        return;
    QVariant key = m_source.keyField.isEmpty() ? QVariant() : currentValue(m_source.keyField);
    if (!key.isValid() && isLoading())
        key = m_pendingKey; // reloaded again before the remembered row came
    QVariantList binds;
    const QString sql = listSql(&binds);
    // The old reader goes before a new one is started, so none of its rows can get into the new
    // list.
    m_reader.reset();
    m_partial = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Here the whole list is read within this call, without a reader, so there is no first page
    // and no partial state.
    if (m_source.sameConnection) {
        Query q = TDataModul::instance()->newCompanyQuery();
        m_model->load(q.execList(sql, binds));
        m_pendingKey = key;
        selectPending(0);
        updateLoadBar();
        return;
    }
    ListReader::Request request;
    request.connection = TDataModul::instance()->connAsansor().connectionName();
    request.sql = sql;
    request.binds = binds;
    // The first rows on their own need an order that is total: the key is its last part.
    request.firstPage = m_source.keyField.isEmpty() ? 0 : FirstPageRows;
    m_reader = std::make_unique<ListReader>(request);
    connect(m_reader.get(), &ListReader::ready, this, &DataGrid::takeRows);
    // m_fresh says that the new read has not given its fields yet; moveRowsIn() starts the model
    // anew with them and clears the flag.
    m_fresh = true;
    m_pendingKey = key;
    m_reader->start();
    if (g_firstScreenWait < 0)
        m_reader->waitForEnd(-1);
    else
        m_reader->waitForRows(g_firstScreenWait);
    if (m_reader->finished()) {
        endReading(true);
        return;
    }
    takeRows();
    if (m_fresh) {
        // Nothing has come yet: the rows of before do not stay on show meanwhile.
        m_model->clear();
    }
    updateLoadBar();
}

// Takes over what the reader has so far. It does nothing once endReading() has taken the reader
// away, and leaves the last portion and any error to that method.
void DataGrid::takeRows()
{
    if (!m_reader)
        return;
    if (m_reader->finished()) {
        endReading(false);
        return;
    }
    moveRowsIn(*m_reader);
    updateLoadBar();
}

void DataGrid::moveRowsIn(ListReader &reader)
{
    GridStore rows = reader.takeRows();
    if (m_fresh && reader.hasFields()) {
        m_model->beginRows(reader.fields(), reader.types());
        m_fresh = false;
    }
    // Only the rows just added are searched for the remembered key: with 200 rows already there,
    // the search starts at row 200.
    const int from = m_model->dataRowCount();
    m_model->appendRows(std::move(rows));
    selectPending(from);
}

void DataGrid::endReading(bool throwError)
{
    // The reader is moved out of the member first, so m_reader is already empty when the footer is
    // updated or the message box runs its event loop, and a reload started from there cannot meet
    // the old one. It is destroyed on leaving, by the throw as well.
    std::unique_ptr<ListReader> reader = std::move(m_reader);
    const QString error = reader->error();
    moveRowsIn(*reader);
    if (m_fresh) {
        m_model->clear(); // the statement failed before it gave its fields
        m_fresh = false;
    }
    m_pendingKey = QVariant();
    // A stopped or failed list keeps the rows it got but counts as partial: the footer stays blank
    // and the load bar offers to read again.
    m_partial = reader->cancelled() || !error.isEmpty();
    updateLoadBar();
    updateFooter();
    if (!error.isEmpty()) {
        // reload() has a caller to catch this; a read that ends later has none, so the error is
        // shown instead.
        if (throwError)
            throw DbError(error, reader->errorCode(), QString());
        Dialogs::messageBox(QStringLiteral("Hata : ") + error, Dialogs::Error);
    }
}

void DataGrid::selectPending(int fromRow)
{
    // While the flag is set, the currentRowChanged handler keeps m_pendingKey. The first row can
    // thus be made current for the time being without giving up the search for the remembered one.
    m_settingCurrent = true;
    const auto done = qScopeGuard([this] { m_settingCurrent = false; });
    const int row = m_pendingKey.isValid() ? m_model->findRow(m_source.keyField, m_pendingKey, fromRow) : -1;
    if (row >= 0) {
        const int vr = m_model->viewRow(row);
        if (vr >= 0) {
            m_view->setCurrentIndex(m_model->index(vr, 0));
            m_view->scrollTo(m_view->currentIndex());
        }
        m_pendingKey = QVariant();
        return;
    }
    // When view row 0 is a group row, row 1 is taken; qMin() holds the index at 0 when there is
    // just one row.
    if (!m_view->currentIndex().isValid() && m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(m_model->dataRow(0) >= 0 ? 0 : qMin(1, m_model->rowCount() - 1), 0));
}

// Waits for the reader to end before taking its rows, so those read up to now stay in the grid.
void DataGrid::cancelLoading()
{
    if (!m_reader)
        return;
    m_reader->cancel();
    m_reader->waitForEnd(-1);
    endReading(false);
}

// Blocks until the list is complete, for callers that need every row. After each short wait
// progress is told the row count and can stop the read by returning false; cancelLoading() then
// empties m_reader, which ends the loop. The result is false when the rows are incomplete, also
// from a read stopped earlier.
bool DataGrid::finishLoading(const std::function<bool(int rows)> &progress)
{
    while (m_reader) {
        m_reader->waitForRows(100);
        takeRows();
        if (m_reader && progress && !progress(m_model->dataRowCount()))
            cancelLoading();
    }
    return !m_partial;
}

// Sets the bar to one of three states: reading, with a button to stop; stopped or failed, with a
// button to read again; and complete, where the bar is hidden.
void DataGrid::updateLoadBar()
{
    if (m_reader) {
        m_loadLabel->setText(QStringLiteral("Liste okunuyor... %1 satır").arg(rowsText(m_model->dataRowCount())));
        m_loadCancel->setText(QStringLiteral("Vazgeç"));
        m_view->viewport()->setCursor(Qt::BusyCursor);
    } else {
        m_view->viewport()->unsetCursor();
        m_loadLabel->setText(QStringLiteral("Okuma durduruldu: %1 satır okundu.").arg(rowsText(m_model->dataRowCount())));
        m_loadCancel->setText(QStringLiteral("Yeniden Oku"));
    }
    m_loadBar->setVisible(m_reader || m_partial);
}

// With a list query the server sorts, which means a new read that may throw DbError; m_sorts has
// changed by then.
void DataGrid::setSorts(const QList<GridSort> &sorts)
{
    m_sorts = sorts;
    m_header->viewport()->update();
    if (hasSource())
        reload();
    else
        applyClientFilterAndSort();
}

// GridFilter::Text counts as undecided here: such a filter takes the kind of its column, while one
// given with another kind keeps it.
void DataGrid::setFilters(const QList<GridFilter> &filters)
{
    m_filters = filters;
    // What a filter means depends on what its column holds (money, numbers, dates, text).
    for (GridFilter &f : m_filters)
        if (f.kind == GridFilter::Text)
            f.kind = m_model->fieldKind(f.field);
    updateFilterBar();
    if (hasSource())
        reload();
    else
        applyClientFilterAndSort();
}

QString DataGrid::filterText() const
{
    return GridQuery::describe(m_filters, [this](const QString &field) {
        const int c = columnOfField(field);
        return c >= 0 ? m_model->columns()[c].caption : field;
    });
}

void DataGrid::updateFilterBar()
{
    m_filterLabel->setText(QStringLiteral("Filtre: ") + filterText());
    m_filterBar->setVisible(!m_filters.isEmpty());
}

// Does nothing for a grid with a list query, whose sorts and filters are in its SQL. An empty sort
// list leaves the rows in the order they have.
void DataGrid::applyClientFilterAndSort()
{
    if (hasSource())
        return;
    // In-memory grids sort their rows and hide the rows the filter leaves out; the rows themselves
    // (with what the user ticked in them) stay in the model.
    if (!m_sorts.isEmpty())
        m_model->sortRows(m_sorts);
    hideFilteredRows();
}

void DataGrid::hideFilteredRows()
{
    if (hasSource())
        return;
    m_footerCache.clear();
    for (int viewRow = 0; viewRow < m_model->rowCount(); ++viewRow) {
        const int row = m_model->dataRow(viewRow);
        // Each row is set one way or the other, so rows hidden by an earlier filter come back.
        // Group rows have no data row and are not hidden.
        m_view->setRowHidden(viewRow, row >= 0 && !passesFilter(row));
    }
    m_footer->update();
}

bool DataGrid::passesFilter(int row) const
{
    // A grid with a list query holds only the rows its filter let through on the server.
    if (hasSource())
        return true;
    for (const GridFilter &f : m_filters)
        if (!GridQuery::matches(m_model->value(row, f.field), f))
            return false;
    return true;
}

int DataGrid::shownRowCount() const
{
    if (hasSource() && m_model->groupField().isEmpty())
        return m_model->dataRowCount();
    int n = 0;
    for (int viewRow = 0; viewRow < m_model->rowCount(); ++viewRow)
        if (m_model->dataRow(viewRow) >= 0 && !m_view->isRowHidden(viewRow))
            ++n;
    return n;
}

void DataGrid::setGroupField(const QString &field)
{
    m_model->setGroupField(field);
    refreshSpans();
}

// Lets each group row run across all columns. Spans belong to row positions, so after a group is
// opened or closed they are cleared and set again.
void DataGrid::refreshSpans()
{
    m_view->clearSpans();
    if (m_model->groupField().isEmpty())
        return;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->isGroupRow(r))
            m_view->setSpan(r, 0, 1, m_model->columnCount());
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

// The count takes the place of %1 in the pattern.
void DataGrid::setFooterCount(const QString &field, const QString &pattern)
{
    m_countField = field;
    m_countPattern = pattern;
    setFooterVisible(true);
    updateFooter();
}

// Gives the text under a column: the row count for the count field, which goes before a sum, or
// else the sum of a money column. The text is cached, as a sum walks through the rows and would be
// worked out at each repaint. The blank text of an unfinished list is returned before the cache is
// touched, so the sum appears once the list is complete.
QString DataGrid::footerText(int column) const
{
    const QList<GridColumn> &cols = m_model->columns();
    if (column < 0 || column >= cols.size())
        return QString();
    // The sums and the count of a list still being read (or read in part) would be wrong: they
    // come with its last row.
    if (isLoading() || m_partial)
        return QString();
    const auto cached = m_footerCache.constFind(column);
    if (cached != m_footerCache.constEnd())
        return *cached;
    QString text;
    if (!m_countField.isEmpty() && cols[column].field.compare(m_countField, Qt::CaseInsensitive) == 0) {
        text = m_countPattern.arg(Money::format(shownRowCount(), QStringLiteral("#,##0"))); // "20.000"
    } else if (cols[column].money) {
        const int f = m_model->fieldIndex(cols[column].field);
        double total = 0;
        if (hasSource() && m_model->groupField().isEmpty()) {
            for (int row = 0; row < m_model->dataRowCount(); ++row)
                total += m_model->number(row, f);
        } else {
            // Here there may be hidden rows and group rows, so the sum covers just the data rows
            // that the view shows.
            for (int viewRow = 0; viewRow < m_model->rowCount(); ++viewRow) {
                const int row = m_model->dataRow(viewRow);
                if (row >= 0 && !m_view->isRowHidden(viewRow))
                    total += m_model->number(row, f);
            }
        }
        text = Money::format(total) + cols[column].suffix;
    }
    m_footerCache.insert(column, text);
    return text;
}

// Must run after each change to the rows or their visibility, or footerText() goes on giving the
// cached sums.
void DataGrid::updateFooter()
{
    m_footerCache.clear();
    m_footer->update();
}

int DataGrid::columnOfField(const QString &field) const
{
    const QList<GridColumn> &cols = m_model->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int DataGrid::columnOfName(const QString &name) const
{
    const QList<GridColumn> &cols = m_model->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// A plain click sorts by this column alone: the first ascending, the second descending, the third
// ascending again. It turns the direction only when the column was the sole sort; with A and B
// sorted, a click on A gives A ascending.
void DataGrid::headerClicked(int logical, Qt::KeyboardModifiers modifiers)
{
    const QString field = m_model->columns().value(logical).field;
    if (field.isEmpty())
        return;
    QList<GridSort> sorts = m_sorts;
    qsizetype at = -1;
    for (qsizetype i = 0; i < sorts.size(); ++i)
        if (sorts[i].field.compare(field, Qt::CaseInsensitive) == 0)
            at = i;
    if (modifiers & Qt::ShiftModifier) {
        // Shift adds the column to the sort, or turns its direction.
        if (at >= 0)
            sorts[at].descending = !sorts[at].descending;
        else
            sorts.append({field, false});
    } else {
        const bool descending = at >= 0 && sorts.size() == 1 && !sorts[at].descending;
        sorts = {{field, descending}};
    }
    try {
        setSorts(sorts);
    } catch (const DbError &e) {
        Dialogs::messageBox(QStringLiteral("Hata : ") + e.message(), Dialogs::Error);
    }
}

void DataGrid::headerMenu(const QPoint &pos)
{
    const int logical = m_header->logicalIndexAt(pos);
    if (logical < 0)
        return;
    const QString field = m_model->columns().value(logical).field;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Artan Sırala"), this, [this, field] { setSorts({{field, false}}); });
    menu.addAction(QStringLiteral("Azalan Sırala"), this, [this, field] { setSorts({{field, true}}); });
    menu.addAction(QStringLiteral("Sıralamayı Kaldır"), this, [this] { setSorts({}); })->setEnabled(!m_sorts.isEmpty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Filtrele..."), this, [this, logical] { editFilter(logical); });
    menu.addAction(QStringLiteral("Filtreyi Temizle"), this, [this] { clearFilter(); })->setEnabled(!m_filters.isEmpty());
    if (m_groupingAllowed) {
        menu.addSeparator();
        if (m_model->groupField().isEmpty())
            menu.addAction(QStringLiteral("Bu Sütuna Göre Grupla"), this, [this, field] { setGroupField(field); });
        else
            menu.addAction(QStringLiteral("Gruplamayı Kaldır"), this, [this] { setGroupField(QString()); });
    }
    if (m_chooser) {
        menu.addSeparator();
        // addMenu() does not take ownership, so the chooser survives this local menu.
        menu.addMenu(m_chooser);
    }
    menu.exec(m_header->mapToGlobal(pos));
}

void DataGrid::editFilter(int column)
{
    const GridColumn col = m_model->columns().value(column);
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Filtre : ") + col.caption);
    auto *form = new QFormLayout;
    auto *op = new QComboBox(&d);
    op->setObjectName(QStringLiteral("cmbFiltreIslem"));
    for (GridFilter::Op o : {GridFilter::Contains, GridFilter::Equals, GridFilter::StartsWith, GridFilter::Greater,
                             GridFilter::Less, GridFilter::Empty, GridFilter::NotEmpty})
        op->addItem(GridQuery::opText(o), int(o));
    auto *value = new QLineEdit(&d);
    value->setObjectName(QStringLiteral("txtFiltreDeger"));
    for (const GridFilter &f : m_filters)
        if (f.field == col.field) {
            op->setCurrentIndex(op->findData(int(f.op)));
            value->setText(f.value.toString());
        }
    form->addRow(QStringLiteral("Koşul"), op);
    form->addRow(QStringLiteral("Değer"), value);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto *root = new QVBoxLayout(&d);
    root->addLayout(form);
    root->addWidget(buttons);
    if (d.exec() != QDialog::Accepted)
        return;
    // The column's old filter is left out and the others are kept, so confirming an empty value
    // removes the filter unless the condition is Empty or NotEmpty.
    QList<GridFilter> filters;
    for (const GridFilter &f : m_filters)
        if (f.field != col.field)
            filters << f;
    const auto o = GridFilter::Op(op->currentData().toInt());
    if (o == GridFilter::Empty || o == GridFilter::NotEmpty || !value->text().isEmpty()) {
        // Numbers are compared as numbers (typed with a Turkish decimal comma or a point), dates as
        // dates (typed as dd.MM.yyyy).
        QVariant v = value->text();
        const GridFilter::Kind kind = m_model->fieldKind(col.field);
        // Contains and StartsWith work on the typed text, so it is not converted for them. In a
        // number column "12,5" with Greater becomes 12.5; what cannot be read as a number stays
        // text.
        const bool compares = o != GridFilter::Contains && o != GridFilter::StartsWith;
        bool isNum = false;
        const double number = QLocale(QLocale::Turkish).toDouble(value->text().trimmed(), &isNum);
        if (compares && isNum && (kind == GridFilter::Number || kind == GridFilter::Money))
            v = number;
        const QDate date = QDate::fromString(value->text().trimmed(), QStringLiteral("d.M.yyyy"));
        if (compares && kind == GridFilter::Date && date.isValid())
            v = date;
        filters << GridFilter{col.field, o, v, kind};
    }
    try {
        setFilters(filters);
    } catch (const DbError &e) {
        Dialogs::messageBox(QStringLiteral("Hata : ") + e.message(), Dialogs::Error);
    }
}

QVariant DataGrid::currentValue(const QString &field) const
{
    return m_model->value(currentRowIndex(), field);
}

// selectedRows() promises no order, so the view rows are sorted to give the ids in the order shown
// on screen; group rows are left out. A value that is not a number comes out as 0.
QList<int> DataGrid::selectedIds(const QString &field) const
{
    QList<int> rows;
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows()) {
        const int row = m_model->dataRow(index.row());
        if (row >= 0)
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (int viewRow : rows)
        ids << m_model->value(m_model->dataRow(viewRow), field).toInt();
    return ids;
}

// Gives the data row, not the view row. It is negative with no current row or on a group row, so
// callers test for >= 0.
int DataGrid::currentRowIndex() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? m_model->dataRow(i.row()) : -1;
}

// While a list is being read, a key is remembered and looked for in the rows already there and in
// each new portion. True then means that the row is current or may still come. Otherwise false
// says that no row matches or that the match has no place in the view at present.
bool DataGrid::selectWhere(const QString &field, const QVariant &value)
{
    if (isLoading() && field.compare(m_source.keyField, Qt::CaseInsensitive) == 0) {
        // The row may be among those still to come: it becomes current when it does.
        m_pendingKey = value;
        selectPending(0);
        return !m_pendingKey.isValid() || isLoading();
    }
    const int row = m_model->findRow(field, value);
    const int vr = row >= 0 ? m_model->viewRow(row) : -1;
    if (vr < 0)
        return false;
    m_view->setCurrentIndex(m_model->index(vr, 0));
    m_view->scrollTo(m_view->currentIndex());
    return true;
}

// Qt keeps the current index and the selection apart, so both are cleared.
void DataGrid::clearCurrent()
{
    m_view->setCurrentIndex({});
    m_view->clearSelection();
}

