#include "frame/ui/DataGrid.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlRecord>

#include "frame/Db.h"

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_columnToField.fill(-1, m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        m_columnToField[c] = fieldIndex(m_columns[c].field);
    endResetModel();
}

int GridModel::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void GridModel::load(Query &query)
{
    beginResetModel();
    m_rows.clear();
    m_fields.clear();
    const QSqlRecord rec = query.raw().record();
    for (int i = 0; i < rec.count(); ++i)
        m_fields << rec.fieldName(i);
    while (query.next()) {
        QVector<QVariant> row(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row[i] = query.value(i);
        m_rows.append(std::move(row));
    }
    m_columnToField.fill(-1, m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        m_columnToField[c] = fieldIndex(m_columns[c].field);
    endResetModel();
}

void GridModel::setRows(const QStringList &fields, const QVector<QVector<QVariant>> &rows)
{
    beginResetModel();
    m_fields = fields;
    m_rows = rows;
    m_columnToField.fill(-1, m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        m_columnToField[c] = fieldIndex(m_columns[c].field);
    endResetModel();
}

void GridModel::clear()
{
    beginResetModel();
    m_rows.clear();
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
    for (int c = 0; c < m_columnToField.size(); ++c)
        if (m_columnToField[c] == f)
            emit dataChanged(index(row, c), index(row, c));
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

int GridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int f = m_columnToField.value(index.column(), -1);
    const QVariant v = f >= 0 ? m_rows[index.row()][f] : QVariant();
    const GridColumn &col = m_columns[index.column()];
    if (col.checkBox) {
        if (role == Qt::CheckStateRole)
            return v.toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole) {
        // Dates show as the office reads them; a zero date (not set) shows empty.
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
        return v;
    }
    if (role == Qt::TextAlignmentRole && (col.money || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
                                          || v.typeId() == QMetaType::LongLong))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !m_columns[index.column()].checkBox)
        return false;
    const int f = m_columnToField.value(index.column(), -1);
    if (f < 0)
        return false;
    m_rows[index.row()][f] = value.toInt() == Qt::Checked ? 1 : 0;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_editableChecks && m_columns[index.column()].checkBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { emit rowActivated(i.row()); });
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    for (int c = 0; c < columns.size(); ++c) {
        setColumnHidden(c, !columns[c].visible);
        if (columns[c].width > 0)
            setColumnWidth(c, columns[c].width);
    }
}

void DataGrid::load(Query &query)
{
    m_model->load(query);
    if (m_model->rowCount() > 0 && !currentIndex().isValid())
        setCurrentIndex(m_model->index(0, 0));
}

int DataGrid::currentRowIndex() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

QVariant DataGrid::currentValue(const QString &field) const
{
    return m_model->value(currentRowIndex(), field);
}

bool DataGrid::selectWhere(const QString &field, const QVariant &value)
{
    const int row = m_model->findRow(field, value);
    if (row < 0)
        return false;
    setCurrentIndex(m_model->index(row, 0));
    scrollTo(currentIndex());
    return true;
}
