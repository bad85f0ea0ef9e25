#include "frame/ui/GridModel.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

#include "frame/Db.h"
#include "frame/Money.h"
#include "frame/ui/GridColours.h"
namespace {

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
            return GridColours::group;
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
        return index.row() % 2 == 0 ? GridColours::even : GridColours::odd;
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

