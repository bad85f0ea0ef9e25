/*
 * Holds the rows of a query or a given list in m_store and offers them to a Qt view, sorted and
 * grouped on request. Columns find their data through m_columnToField, which mapColumns renews
 * when the columns or fields change. Two row numberings exist: data rows count the store, view
 * rows count what is on screen. They are equal without a group field; with one, m_view translates,
 * holding data rows and, as negative numbers, group headers. Methods that rebuild m_view do so
 * inside a model reset, so views never read it half built.
 */
#include "frame/ui/GridModel.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

#include <numeric>

#include "frame/Db.h"
#include "frame/Money.h"
#include "frame/ui/GridColours.h"
namespace {

// Goes by the stored type, not the content: a text such as "12" is not a number here, so it sorts
// as text and is not aligned right for its value.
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

// Must run after each change of m_columns or m_fields, because the drawing, summing and checking
// methods use this map without looking names up again. A column whose field is not in the result
// gets -1 and shows empty cells.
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

// Expects a query that has already been run, and replaces the old rows only once the last new one
// is read.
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
    GridStore rows;
    rows.reset(types);
    QVector<QVariant> row(n);
    while (query.next()) {
        for (int i = 0; i < n; ++i)
            row[i] = query.value(i);
        rows.appendRow(row);
        // Pending events are handled after each 20000 rows. User input is held back, so a click or
        // key cannot start another action in the middle of the reading.
        if (rows.rowCount() % 20000 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    beginRows(fields, types);
    appendRows(std::move(rows));
}

// Starts a new result without rows; appendRows then adds them in one or more parts. The old groups
// are dropped, so the groups of the new result start expanded.
void GridModel::beginRows(const QStringList &fields, const QVector<QMetaType> &types)
{
    beginResetModel();
    m_fields = fields;
    m_fieldTypes = types;
    m_store.reset(types);
    mapColumns();
    rebuildView();
    endResetModel();
}

void GridModel::appendRows(GridStore &&rows)
{
    if (rows.rowCount() == 0)
        return;
    if (!m_groupField.isEmpty()) {
        // Grouped: the groups are formed again over every row so far, each keeping its state.
        beginResetModel();
        // A copy is needed: rebuildView empties m_groups before it looks at the states.
        const QVector<Group> states = m_groups;
        m_store.append(std::move(rows));
        rebuildView(states);
        endResetModel();
        return;
    }
    // Ungrouped rows are announced as an insert at the end, which keeps the view's selection and
    // scroll position, unlike a reset. With 100 rows present and 50 added, the range is 100 to
    // 149; its last row is included.
    const int first = m_store.rowCount();
    beginInsertRows({}, first, first + rows.rowCount() - 1);
    m_store.append(std::move(rows));
    endInsertRows();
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
    m_store.reset(m_fieldTypes);
    QVector<QVariant> full(fields.size());
    for (const QVector<QVariant> &row : rows) {
        // value(f) gives an empty QVariant past the end of a row, so a short row is filled up to
        // the number of fields.
        for (int f = 0; f < fields.size(); ++f)
            full[f] = row.value(f);
        m_store.appendRow(full);
    }
    mapColumns();
    rebuildView();
    endResetModel();
}

void GridModel::clear()
{
    beginResetModel();
    m_store.clear();
    rebuildView();
    endResetModel();
}

// Copies the data in store order, without group headers and including the rows of collapsed
// groups.
QVector<QVector<QVariant>> GridModel::rows() const
{
    QVector<QVector<QVariant>> all;
    all.reserve(m_store.rowCount());
    for (int r = 0; r < m_store.rowCount(); ++r) {
        QVector<QVariant> row(m_store.fieldCount());
        for (int f = 0; f < row.size(); ++f)
            row[f] = m_store.value(r, f);
        all.append(std::move(row));
    }
    return all;
}

QVariant GridModel::value(int row, const QString &field) const
{
    return m_store.value(row, fieldIndex(field));
}

// Takes a data row, not a view row. An unknown field or a row out of range changes nothing.
void GridModel::setValue(int row, const QString &field, const QVariant &value)
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= m_store.rowCount() || f < 0)
        return;
    m_store.setValue(row, f, value);
    const int vr = viewRow(row);
    // A row in a collapsed group has no place on screen: the value is stored, but there is no cell
    // to announce.
    if (vr < 0)
        return;
    for (int c = 0; c < m_columnToField.size(); ++c)
        if (m_columnToField[c] == f)
            emit dataChanged(index(vr, c), index(vr, c));
}

// A money column decides first, whatever type the database gave its field. A field that is not in
// the result counts as text.
GridFilter::Kind GridModel::fieldKind(const QString &field) const
{
    const int f = fieldIndex(field);
    for (const GridColumn &c : m_columns)
        if (c.money && c.field.compare(field, Qt::CaseInsensitive) == 0)
            return GridFilter::Money;
    return f >= 0 && f < m_fieldTypes.size() ? GridQuery::kindOf(m_fieldTypes[f]) : GridFilter::Text;
}

// Searches the store from fromRow on and returns a data row, or -1. To find the next match, pass
// the last result plus 1; a negative start counts as 0.
int GridModel::findRow(const QString &field, const QVariant &value, int fromRow) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    // A value of the field's own type compares as itself; another (an id given as text) also as
    // text.
    const QString text = value.toString();
    for (int r = qMax(0, fromRow); r < m_store.rowCount(); ++r) {
        const QVariant v = m_store.value(r, f);
        if (v.metaType() == value.metaType() ? v == value : (v == value || v.toString() == text))
            return r;
    }
    return -1;
}

// Returns -1 for a group header as well as for a row out of range, so callers can treat both as
// "no data here".
int GridModel::dataRow(int viewRow) const
{
    if (m_groupField.isEmpty())
        return viewRow >= 0 && viewRow < m_store.rowCount() ? viewRow : -1;
    if (viewRow < 0 || viewRow >= m_view.size())
        return -1;
    return m_view[viewRow] >= 0 ? m_view[viewRow] : -1;
}

// Needs a real data row: when grouped, the search would take -1 for the header of the first group.
// The result is -1 when the row's group is collapsed.
int GridModel::viewRow(int dataRow) const
{
    if (m_groupField.isEmpty())
        return dataRow;
    return int(m_view.indexOf(dataRow));
}

// Builds m_view and m_groups from the store. Group g is entered as -(g + 1), because 0 is a data
// row and could not mark the first group. Values A, B, A in rows 0 to 2 give -1, 0, 2, -2, 1; with
// A collapsed they give -1, -2, 1. The states passed in must not be m_groups itself, which is
// emptied first.
void GridModel::rebuildView(const QVector<Group> &states)
{
    m_view.clear();
    m_groups.clear();
    const int f = fieldIndex(m_groupField);
    if (m_groupField.isEmpty() || f < 0)
        return;
    // Rows stay in their order within a group; groups in the order of their first row.
    const auto keyOf = [](const QVariant &v) {
        // The type is part of the key, so the number 1 and the text "1" form separate groups.
        // Nulls share the empty key, which no other value can have because theirs contain the
        // separator.
        return v.isNull() ? QString() : QString::number(v.typeId()) + QChar(0x1f) + v.toString();
    };
    QHash<QString, int> groupOf;
    QVector<QVariant> values;
    QVector<QVector<int>> members;
    for (int r = 0; r < m_store.rowCount(); ++r) {
        const QVariant v = m_store.value(r, f);
        const QString key = keyOf(v);
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            it = groupOf.insert(key, int(values.size()));
            values.append(v);
            members.append(QVector<int>());
        }
        members[it.value()].append(r);
    }
    for (int g = 0; g < values.size(); ++g) {
        // States are matched by value, not by position, since the order of groups can change with
        // the rows. A group without an earlier state starts expanded.
        bool expanded = true;
        for (const Group &s : states)
            if (keyOf(s.value) == keyOf(values[g]))
                expanded = s.expanded;
        m_groups.append({values[g], int(members[g].size()), expanded});
        m_view.append(-(g + 1));
        if (expanded)
            for (int r : members[g])
                m_view.append(r);
    }
}

// An empty field ends the grouping. No states are passed, so new groups start expanded.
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
    // Undoes -(g + 1): the entry -3 belongs to group 2.
    const int g = -m_view[viewRow] - 1;
    beginResetModel();
    QVector<Group> states = m_groups;
    states[g].expanded = !states[g].expanded;
    rebuildView(states);
    endResetModel();
}

void GridModel::setAllGroupsExpanded(bool expanded)
{
    if (m_groupField.isEmpty())
        return;
    beginResetModel();
    QVector<Group> states = m_groups;
    for (Group &g : states)
        g.expanded = expanded;
    rebuildView(states);
    endResetModel();
}

// Reorders the stored rows themselves, so an empty list of sorts keeps the present order and does
// not bring back the one they were loaded in. Sorts count in their sequence, a later one deciding
// only where the earlier ones find the rows equal.
void GridModel::sortRows(const QList<GridSort> &sorts)
{
    if (sorts.isEmpty())
        return;
    QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Digits within texts compare as numbers: "Kat 2" comes before "Kat 10".
    collator.setNumericMode(true);
    QVector<int> fields;
    for (const GridSort &s : sorts)
        fields.append(fieldIndex(s.field));
    // The rows are ordered through their numbers, then moved once.
    QVector<int> order(m_store.rowCount());
    // order lists the old row numbers in their new sequence: values 30, 10, 20 sorted ascending
    // give 1, 2, 0. The sort is stable, so rows equal in all sorts keep their earlier order.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int ra, int rb) {
        for (int i = 0; i < sorts.size(); ++i) {
            const int f = fields[i];
            // A sort on a field the result does not have is passed over, leaving the decision to
            // the others.
            if (f < 0)
                continue;
            const QVariant a = m_store.value(ra, f);
            const QVariant b = m_store.value(rb, f);
            int c = 0;
            if (isNumber(a) && isNumber(b))
                c = a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
            else if (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime)
                c = a.toDateTime() < b.toDateTime() ? -1 : (a.toDateTime() > b.toDateTime() ? 1 : 0);
            else
                c = collator.compare(a.toString(), b.toString());
            if (c != 0)
                return sorts[i].descending ? c > 0 : c < 0;
        }
        return false;
    });
    beginResetModel();
    m_store.reorder(order);
    rebuildView(m_groups);
    endResetModel();
}

// Adds up the store, so rows in collapsed groups count too. A column without a field gives 0.
double GridModel::sum(int column) const
{
    const int f = m_columnToField.value(column, -1);
    double total = 0;
    if (f < 0)
        return 0;
    for (int r = 0; r < m_store.rowCount(); ++r)
        total += m_store.number(r, f);
    return total;
}

// Takes a data row. A column's own format comes before the money format, and the suffix goes only
// with the former. Nulls skip both, so a missing amount is not shown as a zero.
QString GridModel::displayText(int row, int column) const
{
    const int f = m_columnToField.value(column, -1);
    if (row < 0 || row >= m_store.rowCount() || f < 0)
        return QString();
    const QVariant v = m_store.value(row, f);
    const GridColumn &c = m_columns[column];
    if (!c.format.isEmpty() && !v.isNull())
        return Money::format(v.toDouble(), c.format) + c.suffix;
    if (c.money && !v.isNull())
        return Money::format(v.toDouble());
    return plainText(v);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_groupField.isEmpty() ? m_store.rowCount() : int(m_view.size());
}

int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

// Answers for view rows: dataRow separates group headers from data, and the rest works on the
// store with the data row.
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
    const QVariant v = f >= 0 ? m_store.value(row, f) : QVariant();
    switch (role) {
    case Qt::CheckStateRole:
        // Only the value 1 is ticked; other numbers and nulls show an empty box. The display text
        // of such a column is left empty so that the number does not stand beside the box.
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
        if (col.money || !col.format.isEmpty() || isNumber(v))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        // The cell's own colour field goes before the row's, and the alternating colours come
        // last. A value of 0 or below, or a missing field, means no colour, so black cannot be
        // given this way.
        if (!col.colourField.isEmpty()) {
            const int cf = fieldIndex(col.colourField);
            const int rgb = cf >= 0 ? m_store.value(row, cf).toInt() : 0;
            if (rgb > 0)
                return QColor::fromRgb(QRgb(rgb));
        }
        if (!m_rowColourField.isEmpty()) {
            const int cf = fieldIndex(m_rowColourField);
            const int rgb = cf >= 0 ? m_store.value(row, cf).toInt() : 0;
            if (rgb > 0)
                return QColor::fromRgb(QRgb(rgb));
        }
        // Stripes follow the view row, group headers included, so neighbouring rows alternate on
        // screen whatever their data rows are.
        return index.row() % 2 == 0 ? GridColours::even : GridColours::odd;
    default:
        return {};
    }
}

// Accepts only ticks in check box columns and stores them as 1 or 0 in the model's own rows. It
// does not look at m_editableChecks: flags is what keeps the user from ticking.
bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !m_columns[index.column()].checkBox)
        return false;
    const int row = dataRow(index.row());
    const int f = m_columnToField.value(index.column(), -1);
    if (row < 0 || f < 0)
        return false;
    m_store.setValue(row, f, value.toInt() == Qt::Checked ? 1 : 0);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A group header has no data row, so it offers no tick even in a check box column.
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

