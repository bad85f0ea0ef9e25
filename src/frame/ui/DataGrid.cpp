#include "frame/ui/DataGrid.h"

#include "frame/ui/ExportDialog.h"

#include <QApplication>
#include <QScopeGuard>
#include <QCollator>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSqlField>
#include <QSqlRecord>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/GridLayout.h"
#include "frame/IniFile.h"
#include "frame/Money.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/XlsxWriter.h"
#include "frame/platform/FileSystem.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/TFrm_Inherited.h"

namespace {

// Grid colours of the program (RGB): background, even and odd rows, header and footer, selection.
const QColor kBackground(0xFD, 0xFE, 0xFF);
const QColor kEven(0xC5, 0xE4, 0xFC);
const QColor kOdd(0xE9, 0xF5, 0xFE);
const QColor kHeader(0xB8, 0xBF, 0xD3);
const QColor kSelection(0x80, 0x40, 0x40);
const QColor kGroup(0xD9, 0xDE, 0xEA);

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString plainText(const QVariant &v)
{
    return GridQuery::plainText(v);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// GridModel

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int GridModel::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void GridModel::mapColumns()
{
    m_columnToField.fill(-1, m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        m_columnToField[c] = fieldIndex(m_columns[c].field);
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    mapColumns();
    endResetModel();
}

void GridModel::load(Query &query)
{
    // The rows are read aside and swapped in at the end: while a large result is read, the window
    // keeps painting (the model itself is not touched until then).
    QStringList fields;
    QVector<QMetaType> types;
    const QSqlRecord rec = query.raw().record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i) {
        fields << rec.fieldName(i);
        types << rec.field(i).metaType();
    }
    QVector<QVector<QVariant>> rows;
    while (query.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = query.value(i);
        rows.append(std::move(row));
        if (rows.size() % 20000 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    beginResetModel();
    m_fields = fields;
    m_fieldTypes = types;
    m_rows = std::move(rows);
    mapColumns();
    rebuildView();
    endResetModel();
}

void GridModel::setRows(const QStringList &fields, const QVector<QVector<QVariant>> &rows)
{
    beginResetModel();
    m_fields = fields;
    // The type of a field is that of its first value that is there.
    m_fieldTypes = QVector<QMetaType>(fields.size());
    for (int f = 0; f < fields.size(); ++f)
        for (const QVector<QVariant> &row : rows)
            if (f < row.size() && !row[f].isNull()) {
                m_fieldTypes[f] = row[f].metaType();
                break;
            }
    m_rows = rows;
    mapColumns();
    rebuildView();
    endResetModel();
}

void GridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    rebuildView();
    endResetModel();
}

QVariant GridModel::value(int row, const QString &field) const
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || f < 0)
        return {};
    return m_rows[row][f];
}

void GridModel::setValue(int row, const QString &field, const QVariant &value)
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || f < 0)
        return;
    m_rows[row][f] = value;
    const int vr = viewRow(row);
    if (vr < 0)
        return;
    for (int c = 0; c < m_columnToField.size(); ++c)
        if (m_columnToField[c] == f)
            emit dataChanged(index(vr, c), index(vr, c));
}

GridFilter::Kind GridModel::fieldKind(const QString &field) const
{
    const int f = fieldIndex(field);
    for (const GridColumn &c : m_columns)
        if (c.money && c.field.compare(field, Qt::CaseInsensitive) == 0)
            return GridFilter::Money;
    return f >= 0 && f < m_fieldTypes.size() ? GridQuery::kindOf(m_fieldTypes[f]) : GridFilter::Text;
}

int GridModel::findRow(const QString &field, const QVariant &value) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r][f] == value || m_rows[r][f].toString() == value.toString())
            return r;
    return -1;
}

int GridModel::dataRow(int viewRow) const
{
    if (m_groupField.isEmpty())
        return viewRow >= 0 && viewRow < m_rows.size() ? viewRow : -1;
    if (viewRow < 0 || viewRow >= m_view.size())
        return -1;
    return m_view[viewRow] >= 0 ? m_view[viewRow] : -1;
}

int GridModel::viewRow(int dataRow) const
{
    if (m_groupField.isEmpty())
        return dataRow;
    return int(m_view.indexOf(dataRow));
}

void GridModel::rebuildView()
{
    m_view.clear();
    m_groups.clear();
    const int f = fieldIndex(m_groupField);
    if (m_groupField.isEmpty() || f < 0)
        return;
    // Rows stay in their order within a group; groups in the order of their first row.
    QVector<QVariant> values;
    QVector<QVector<int>> members;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant &v = m_rows[r][f];
        qsizetype g = values.indexOf(v);
        if (g < 0) {
            values.append(v);
            members.append(QVector<int>());
            g = values.size() - 1;
        }
        members[g].append(r);
    }
    for (int g = 0; g < values.size(); ++g) {
        m_groups.append({values[g], int(members[g].size()), true});
        m_view.append(-(g + 1));
        for (int r : members[g])
            m_view.append(r);
    }
}

void GridModel::setGroupField(const QString &field)
{
    beginResetModel();
    m_groupField = field;
    rebuildView();
    endResetModel();
}

void GridModel::toggleGroup(int viewRow)
{
    if (!isGroupRow(viewRow))
        return;
    const int g = -m_view[viewRow] - 1;
    beginResetModel();
    m_groups[g].expanded = !m_groups[g].expanded;
    // Rebuild keeping each group's state.
    const QVector<Group> states = m_groups;
    rebuildView();
    for (int i = 0; i < m_groups.size() && i < states.size(); ++i)
        m_groups[i].expanded = states[i].expanded;
    QVector<int> visible;
    for (int i = 0; i < m_view.size(); ++i) {
        const int v = m_view[i];
        if (v < 0) {
            visible.append(v);
            continue;
        }
        // the group of this row is the last header before it
        int h = i;
        while (h >= 0 && m_view[h] >= 0)
            --h;
        if (h >= 0 && m_groups[-m_view[h] - 1].expanded)
            visible.append(v);
    }
    m_view = visible;
    endResetModel();
}

void GridModel::setAllGroupsExpanded(bool expanded)
{
    if (m_groupField.isEmpty())
        return;
    beginResetModel();
    rebuildView();
    if (!expanded) {
        QVector<int> headers;
        for (int v : m_view)
            if (v < 0)
                headers.append(v);
        m_view = headers;
        for (Group &g : m_groups)
            g.expanded = false;
    }
    endResetModel();
}

void GridModel::sortRows(const QList<GridSort> &sorts)
{
    if (sorts.isEmpty())
        return;
    QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    collator.setNumericMode(true);
    QVector<int> fields;
    for (const GridSort &s : sorts)
        fields.append(fieldIndex(s.field));
    beginResetModel();
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QVector<QVariant> &a, const QVector<QVariant> &b) {
        for (int i = 0; i < sorts.size(); ++i) {
            const int f = fields[i];
            if (f < 0)
                continue;
            int c = 0;
            if (isNumber(a[f]) && isNumber(b[f]))
                c = a[f].toDouble() < b[f].toDouble() ? -1 : (a[f].toDouble() > b[f].toDouble() ? 1 : 0);
            else if (a[f].typeId() == QMetaType::QDate || a[f].typeId() == QMetaType::QDateTime)
                c = a[f].toDateTime() < b[f].toDateTime() ? -1 : (a[f].toDateTime() > b[f].toDateTime() ? 1 : 0);
            else
                c = collator.compare(a[f].toString(), b[f].toString());
            if (c != 0)
                return sorts[i].descending ? c > 0 : c < 0;
        }
        return false;
    });
    rebuildView();
    endResetModel();
}

double GridModel::sum(int column) const
{
    const int f = m_columnToField.value(column, -1);
    double total = 0;
    if (f < 0)
        return 0;
    for (const auto &row : m_rows)
        total += row[f].toDouble();
    return total;
}

QString GridModel::displayText(int row, int column) const
{
    const int f = m_columnToField.value(column, -1);
    if (row < 0 || row >= m_rows.size() || f < 0)
        return QString();
    const QVariant &v = m_rows[row][f];
    if (m_columns[column].money && !v.isNull())
        return Money::format(v.toDouble());
    return plainText(v);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_groupField.isEmpty() ? int(m_rows.size()) : int(m_view.size());
}

int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = dataRow(index.row());
    if (row < 0) {
        // A group header row: its caption, value and count in the first column.
        if (!isGroupRow(index.row()))
            return {};
        const Group &g = m_groups[-m_view[index.row()] - 1];
        if (role == Qt::DisplayRole && index.column() == 0) {
            QString caption = m_groupField;
            for (const GridColumn &c : m_columns)
                if (c.field.compare(m_groupField, Qt::CaseInsensitive) == 0)
                    caption = c.caption;
            return QStringLiteral("%1 %2 : %3 (%4)").arg(g.expanded ? QStringLiteral("▾") : QStringLiteral("▸"), caption,
                                                         plainText(g.value)).arg(g.count);
        }
        if (role == Qt::BackgroundRole)
            return kGroup;
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    const GridColumn &col = m_columns[index.column()];
    const int f = m_columnToField.value(index.column(), -1);
    const QVariant v = f >= 0 ? m_rows[row][f] : QVariant();
    switch (role) {
    case Qt::CheckStateRole:
        return col.checkBox ? QVariant(v.toInt() == 1 ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::DisplayRole:
        if (col.checkBox)
            return {};
        return displayText(row, index.column());
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        if (col.checkBox)
            return int(Qt::AlignCenter);
        if (col.money || isNumber(v))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        return index.row() % 2 == 0 ? kEven : kOdd;
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !m_columns[index.column()].checkBox)
        return false;
    const int row = dataRow(index.row());
    const int f = m_columnToField.value(index.column(), -1);
    if (row < 0 || f < 0)
        return false;
    m_rows[row][f] = value.toInt() == Qt::Checked ? 1 : 0;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_editableChecks && m_columns[index.column()].checkBox && dataRow(index.row()) >= 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------------------------------------
// Header: column captions, the sort of every sorted column (▲1 ▼2) and, for banded grids, a
// second row with the band captions above their columns.

class GridHeader : public QHeaderView
{
public:
    explicit GridHeader(DataGrid *grid)
        : QHeaderView(Qt::Horizontal)
        , m_grid(grid)
    {
        setSectionsMovable(true);
        setSectionsClickable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignCenter);
        setStretchLastSection(true);
    }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        if (m_grid->bandCount() > 0)
            s.setHeight(s.height() * 2);
        return s;
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override
    {
        const bool banded = m_grid->bandCount() > 0;
        const QRect cell = banded ? rect.adjusted(0, rect.height() / 2, 0, 0) : rect;
        painter->save();
        painter->fillRect(cell, kHeader);
        painter->setPen(kHeader.darker(130));
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::black);
        QString text = model()->headerData(logical, Qt::Horizontal).toString();
        const QList<GridSort> sorts = m_grid->sorts();
        const QString field = m_grid->gridModel()->columns().value(logical).field;
        for (int i = 0; i < sorts.size(); ++i)
            if (sorts[i].field.compare(field, Qt::CaseInsensitive) == 0)
                text += (sorts[i].descending ? QStringLiteral(" ▼") : QStringLiteral(" ▲"))
                    + (sorts.size() > 1 ? QString::number(i + 1) : QString());
        painter->drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextSingleLine,
                          fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 6));
        painter->restore();
    }

    void paintEvent(QPaintEvent *event) override
    {
        QHeaderView::paintEvent(event);
        if (m_grid->bandCount() == 0)
            return;
        QPainter p(viewport());
        const int h = height() / 2;
        const QList<GridColumn> &cols = m_grid->gridModel()->columns();
        for (int b = 0; b < m_grid->bandCount(); ++b) {
            int left = INT_MAX, right = INT_MIN;
            for (int c = 0; c < cols.size(); ++c) {
                if (cols[c].band != b || isSectionHidden(c))
                    continue;
                const int x = sectionViewportPosition(c);
                left = qMin(left, x);
                right = qMax(right, x + sectionSize(c));
            }
            if (left >= right)
                continue;
            const QRect band(left, 0, right - left, h);
            p.fillRect(band, kHeader.darker(108));
            p.setPen(kHeader.darker(140));
            p.drawRect(band.adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.drawText(band, Qt::AlignCenter, m_grid->bands().value(b));
        }
    }

private:
    DataGrid *m_grid;
};

// Footer: the sums of the money columns (and a count where the window asks), under their columns.
class GridFooter : public QWidget
{
public:
    GridFooter(DataGrid *grid, QHeaderView *header)
        : QWidget(grid)
        , m_grid(grid)
        , m_header(header)
    {
        setFixedHeight(fontMetrics().height() + 8);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), kHeader);
        p.setPen(kHeader.darker(130));
        p.drawLine(0, 0, width(), 0);
        p.setPen(Qt::black);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // The viewport and the footer are both inside the grid: the columns start at its left edge.
        const int offset = m_grid->view()->viewport()->mapTo(m_grid, QPoint(0, 0)).x() - x();
        for (int c = 0; c < m_grid->gridModel()->columnCount(); ++c) {
            if (m_header->isSectionHidden(c))
                continue;
            const QString text = m_grid->footerText(c);
            if (text.isEmpty())
                continue;
            const QRect cell(offset + m_header->sectionViewportPosition(c) + 3, 0, m_header->sectionSize(c) - 6, height());
            p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    DataGrid *m_grid;
    QHeaderView *m_header;
};

// ---------------------------------------------------------------------------------------------
// DataGrid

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
    pal.setColor(QPalette::Base, kBackground);
    pal.setColor(QPalette::Highlight, kSelection);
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

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(m_view, 1);
    root->addWidget(m_footer);
    root->addWidget(m_filterBar);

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
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        refreshSpans();
        hideFilteredRows(); // a reset (a group opened or closed) shows every row of the view again
        updateFooter();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(m_model->dataRow(current.row())); });
}

DataGrid::~DataGrid()
{
    // The header and the footer ask the grid for its bands and sums while they are hidden; a
    // grid closed as a window hides its children only after this part of it is gone, so the view
    // (and its header) goes first.
    delete m_view;
    m_view = nullptr;
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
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
        if (m_applyingLayout || m_bands.isEmpty())
            return;
        const int band = m_model->columns().value(logical).band;
        const auto bandOfVisual = [this](int visual) {
            const int l = m_header->logicalIndex(visual);
            return m_model->columns().value(l).band;
        };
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

QString DataGrid::reportSql(const ExtraCondition &extra, QVariantList *binds) const
{
    return GridQuery::build(m_source, m_filters, m_sorts, extra, binds);
}

void DataGrid::reload()
{
    if (!hasSource())
        return;
    const QVariant key = m_source.keyField.isEmpty() ? QVariant() : currentValue(m_source.keyField);
    QVariantList binds;
    const QString sql = listSql(&binds);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    Query q = TDataModul::instance()->newCompanyQuery();
    q.setForwardOnly(true);
    q.setExactDecimals();
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBind(b);
    q.exec();
    m_model->load(q);
    if (!(key.isValid() && selectWhere(m_source.keyField, key)) && m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(m_model->dataRow(0) >= 0 ? 0 : qMin(1, m_model->rowCount() - 1), 0));
}

void DataGrid::setSorts(const QList<GridSort> &sorts)
{
    m_sorts = sorts;
    m_header->viewport()->update();
    if (hasSource())
        reload();
    else
        applyClientFilterAndSort();
}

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
    for (int viewRow = 0; viewRow < m_model->rowCount(); ++viewRow) {
        const int row = m_model->dataRow(viewRow);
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

void DataGrid::setFooterCount(const QString &field, const QString &pattern)
{
    m_countField = field;
    m_countPattern = pattern;
    setFooterVisible(true);
    updateFooter();
}

QString DataGrid::footerText(int column) const
{
    const QList<GridColumn> &cols = m_model->columns();
    if (column < 0 || column >= cols.size())
        return QString();
    if (!m_countField.isEmpty() && cols[column].field.compare(m_countField, Qt::CaseInsensitive) == 0)
        return m_countPattern.arg(shownRowCount());
    if (cols[column].money) {
        double total = 0;
        for (int viewRow = 0; viewRow < m_model->rowCount(); ++viewRow) {
            const int row = m_model->dataRow(viewRow);
            if (row >= 0 && !m_view->isRowHidden(viewRow))
                total += m_model->value(row, cols[column].field).toDouble();
        }
        return Money::format(total);
    }
    return QString();
}

void DataGrid::updateFooter()
{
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

int DataGrid::currentRowIndex() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? m_model->dataRow(i.row()) : -1;
}

bool DataGrid::selectWhere(const QString &field, const QVariant &value)
{
    const int row = m_model->findRow(field, value);
    const int vr = row >= 0 ? m_model->viewRow(row) : -1;
    if (vr < 0)
        return false;
    m_view->setCurrentIndex(m_model->index(vr, 0));
    m_view->scrollTo(m_view->currentIndex());
    return true;
}

void DataGrid::clearCurrent()
{
    m_view->setCurrentIndex({});
    m_view->clearSelection();
}

// ---------------------------------------------------------------------------------------------
// Pop-up menu, column chooser and the layout file

QString DataGrid::layoutFile() const
{
    return m_layoutName.isEmpty() ? QString() : ProgramFolder::settingsFolder() + m_layoutName + QStringLiteral(".ini");
}

void DataGrid::installPopup(const QString &layoutName)
{
    if (!FileSystem::ensureFolder(ProgramFolder::settingsFolder()))
        return;
    m_layoutName = layoutName;
    if (!QFile::exists(layoutFile()))
        writeLayout();

    m_popup = new QMenu(this);
    m_popup->setObjectName(layoutName);
    QAction *excel = m_popup->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mnExcelAktar"));
    connect(excel, &QAction::triggered, this, [this] {
        const auto *owner = qobject_cast<const TFrm_Inherited *>(window());
        if (owner && owner->rightsScreen() > 0)
            Action::run({owner->rightsScreen(), Rights::Report}, [this] { exportWithDialog(); });
        else
            Action::run([this] { exportWithDialog(); });
    });
    m_chooser = m_popup->addMenu(QStringLiteral("Sütun - Göster & Gizle"));
    m_chooser->setObjectName(QStringLiteral("mnSutunSecici"));
    // A menu the window had put on the grid stays, after a separator.
    const QList<QAction *> older = m_view->actions();
    if (!older.isEmpty()) {
        m_popup->addSeparator();
        for (QAction *a : older) {
            m_view->removeAction(a);
            m_popup->addAction(a);
        }
    }
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->exec(m_view->viewport()->mapToGlobal(pos)); });

    applyLayout();
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (m_applyingLayout || !QFile::exists(layoutFile()))
            return;
        IniFile ini;
        if (!ini.load(layoutFile()))
            return;
        ini.setInt(m_model->columns().value(logical).name, QStringLiteral("WIDTH"), size);
        ini.save(layoutFile());
    });
    connect(m_header, &QHeaderView::sectionMoved, this, [this] {
        if (m_applyingLayout || !QFile::exists(layoutFile()))
            return;
        writeLayout();
        rebuildChooser();
    });
}

void DataGrid::writeLayout()
{
    // Columns in their visual order, with their current state; DEF_VSB from the design.
    QList<GridLayout::Column> cols;
    for (int v = 0; v < m_header->count(); ++v) {
        const int l = m_header->logicalIndex(v);
        const GridColumn &c = m_model->columns()[l];
        IniFile old;
        old.load(layoutFile());
        cols << GridLayout::Column{c.name, c.caption, m_header->sectionSize(l), !m_header->isSectionHidden(l),
                                   old.boolValue(c.name, QStringLiteral("DEF_VSB"), c.visible), c.band};
    }
    IniFile ini;
    GridLayout::write(ini, cols, bandCount());
    ini.save(layoutFile());
}

void DataGrid::applyLayout()
{
    IniFile ini;
    QList<GridLayout::Column> known;
    for (const GridColumn &c : m_model->columns())
        known << GridLayout::Column{c.name, c.caption, c.width, c.visible, c.visible, c.band};
    std::optional<QList<GridLayout::Column>> stored;
    if (ini.load(layoutFile()))
        stored = GridLayout::read(ini, known, bandCount());
    m_applyingLayout = true;
    if (!stored) {
        // Unreadable, or it names a column that is gone: written again from the design.
        QFile::remove(layoutFile());
        for (int c = 0; c < m_model->columnCount(); ++c) {
            m_header->moveSection(m_header->visualIndex(c), c);
            m_view->setColumnHidden(c, !m_model->columns()[c].visible);
            if (m_model->columns()[c].width > 0)
                m_view->setColumnWidth(c, m_model->columns()[c].width);
        }
        m_applyingLayout = false;
        writeLayout();
        rebuildChooser();
        return;
    }
    QList<GridLayout::Column> order = *stored;
    if (bandCount() > 0) // bands keep their order; within a band the stored order
        std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.band < b.band; });
    for (int place = 0; place < order.size(); ++place) {
        const int l = columnOfName(order[place].name);
        if (l < 0)
            continue;
        m_header->moveSection(m_header->visualIndex(l), place);
        m_view->setColumnHidden(l, !(order[place].visible && order[place].allowed));
        if (order[place].width > 0)
            m_view->setColumnWidth(l, order[place].width);
    }
    m_applyingLayout = false;
    rebuildChooser();
}

void DataGrid::rebuildChooser()
{
    if (!m_chooser)
        return;
    m_chooser->clear();
    IniFile ini;
    ini.load(layoutFile());
    for (int v = 0; v < m_header->count(); ++v) {
        const int l = m_header->logicalIndex(v);
        const GridColumn &c = m_model->columns()[l];
        // A column the design hides has no entry.
        if (!ini.boolValue(c.name, QStringLiteral("DEF_VSB"), c.visible))
            continue;
        QAction *a = m_chooser->addAction(c.caption);
        a->setObjectName(c.name);
        a->setCheckable(true);
        a->setChecked(!m_header->isSectionHidden(l));
        const QString name = c.name;
        connect(a, &QAction::toggled, this, [this, name](bool on) { setColumnShown(name, on); });
    }
}

void DataGrid::setColumnShown(const QString &name, bool shown)
{
    const int l = columnOfName(name);
    if (l < 0)
        return;
    m_view->setColumnHidden(l, !shown);
    if (!m_layoutName.isEmpty() && QFile::exists(layoutFile())) {
        IniFile ini;
        if (ini.load(layoutFile())) {
            ini.setBool(name, QStringLiteral("VISIBLE"), shown);
            ini.save(layoutFile());
        }
    }
    if (m_chooser)
        for (QAction *a : m_chooser->actions())
            if (a->objectName() == name && a->isChecked() != shown) {
                const QSignalBlocker block(a);
                a->setChecked(shown);
            }
    m_footer->update();
}

bool DataGrid::isColumnShown(const QString &name) const
{
    const int l = columnOfName(name);
    return l >= 0 && !m_header->isSectionHidden(l);
}

// ---------------------------------------------------------------------------------------------
// Export

bool DataGrid::exportXlsx(const QString &path, QString *error) const
{
    QList<int> shown;
    for (int v = 0; v < m_header->count(); ++v) {
        const int l = m_header->logicalIndex(v);
        if (!m_header->isSectionHidden(l))
            shown << l;
    }
    QList<XlsxWriter::Column> columns;
    for (int l : shown)
        columns << XlsxWriter::Column{m_model->columns()[l].caption, m_model->columns()[l].money,
                                      qMax(8, m_header->sectionSize(l) / 7)};
    QVector<QVector<QVariant>> rows;
    rows.reserve(m_model->dataRowCount());
    // Every row the filter lets through, whatever groups are collapsed, in the grid's order.
    QVector<int> order;
    if (m_model->groupField().isEmpty()) {
        for (int r = 0; r < m_model->dataRowCount(); ++r)
            order << r;
    } else {
        GridModel copy;
        copy.setColumns(m_model->columns());
        copy.setRows(m_model->fields(), m_model->rows());
        copy.setGroupField(m_model->groupField());
        for (int v = 0; v < copy.rowCount(); ++v)
            if (copy.dataRow(v) >= 0)
                order << copy.dataRow(v);
    }
    for (int r : order) {
        if (!passesFilter(r))
            continue; // what the grid's filter hides is not exported either
        QVector<QVariant> row;
        for (int l : shown) {
            const GridColumn &c = m_model->columns()[l];
            const QVariant v = m_model->value(r, c.field);
            if ((v.typeId() == QMetaType::QDate && !v.toDate().isValid())
                || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()))
                row << QVariant(); // a zero date is not set
            else
                row << v;
        }
        rows << row;
    }
    return XlsxWriter::write(path, windowTitle().isEmpty() ? m_layoutName : window()->windowTitle(), columns, rows,
                             Settings::current().kurusFormat(), error);
}

void DataGrid::exportWithDialog()
{
    ExportDialog::save(this, QStringLiteral("Excel'e Aktar"), ProgramFolder::exportFolder(),
                       QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"), {QStringLiteral(".xlsx"), QStringLiteral(".xls")},
                       [this](const QString &path, QString *error) { return exportXlsx(path, error); });
}
