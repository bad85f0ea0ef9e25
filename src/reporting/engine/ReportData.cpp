/*
 * Keeps report data in memory as named tables and finds rows by number, by field or by key. A
 * detail set is tied to its master by names and key fields alone; rowsFor() builds an index of its
 * rows on first use and reuses it until rows, values or the link change. Keys are compared as
 * text, so two sets whose key columns differ in type still match. DataSets holds the tables in the
 * order they were added and looks them up without regard to case.
 */
#include "reporting/engine/ReportData.h"

#include <QSqlRecord>

#include "frame/Db.h"

namespace Report {

namespace {
// The comparable form of a key. A double 12.0 becomes "12" and so matches an integer 12 or the
// text "12", while 12.5 keeps its fraction.
QString keyText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (d == qint64(d))
            return QString::number(qint64(d));
    }
    return v.toString();
}
} // namespace

DataSet::DataSet(const QString &name, const QStringList &fields)
    : m_name(name), m_fields(fields)
{
}

DataSet DataSet::fromQuery(const QString &name, const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    Query q(db);
    q.execList(sql, binds);
    // The columns are read from the query's record before any row, so an empty result still has
    // its field names.
    const QSqlRecord rec = q.raw().record();
    QStringList fields;
    for (int i = 0; i < rec.count(); ++i)
        fields << rec.fieldName(i);
    DataSet set(name, fields);
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i);
        set.m_rows.append(row);
    }
    return set;
}

int DataSet::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DataSet::value(int row, int field) const
{
    // Anything out of range gives an invalid value, including the -1 that fieldIndex() returns for
    // an unknown name.
    if (row < 0 || row >= m_rows.size() || field < 0)
        return {};
    return m_rows.at(row).value(field);
}

void DataSet::addRow(const QVariantList &values)
{
    QVariantList row = values;
    // Short rows are filled up: two values in a set of three fields get one empty value.
    // setValue() relies on each row being at least as wide as the field list.
    while (row.size() < m_fields.size())
        row << QVariant();
    m_rows.append(row);
    // The index stores row numbers by key and is out of date now; the next rowsFor() rebuilds it.
    m_indexed = false;
}

void DataSet::addField(const QString &field, const QString &caption)
{
    // An existing field is left alone, and its caption too.
    if (fieldIndex(field) >= 0)
        return;
    m_fields << field;
    for (QVariantList &row : m_rows)
        row << QVariant();
    if (!caption.isEmpty())
        setCaption(field, caption);
}

void DataSet::setValue(int row, int field, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return;
    m_rows[row][field] = value;
    m_indexed = false;
}

QString DataSet::caption(const QString &field) const
{
    return m_captions.value(field.toLower(), field);
}

void DataSet::setCaption(const QString &field, const QString &caption)
{
    m_captions.insert(field.toLower(), caption);
}

void DataSet::setHidden(const QString &field, bool hidden)
{
    // Removed first, so hiding a field twice keeps a single entry and showing it again needs one
    // removal.
    m_hidden.removeAll(field.toLower());
    if (hidden)
        m_hidden << field.toLower();
}

bool DataSet::isHidden(const QString &field) const
{
    return m_hidden.contains(field.toLower());
}

bool DataSet::locate(const QString &field, const QVariant &value)
{
    // Reset before the search, so each way of failing leaves the set on row 0.
    m_currentRow = 0;
    const int f = fieldIndex(field);
    if (f < 0 || !value.isValid())
        return false;
    const QString wanted = keyText(value);
    for (int r = 0; r < m_rows.size(); ++r) {
        if (keyText(m_rows.at(r).value(f)) == wanted) {
            m_currentRow = r;
            return true;
        }
    }
    return false;
}

void DataSet::setMaster(const QString &masterSet, const QString &masterKey, const QString &detailKey)
{
    m_masterSet = masterSet;
    m_masterKey = masterKey;
    m_detailKey = detailKey;
    // The index is built over the detail key, so a new link makes it useless.
    m_indexed = false;
}

QVector<int> DataSet::rowsFor(const QVariant &key) const
{
    if (!m_indexed) {
        m_index.clear();
        const int k = fieldIndex(m_detailKey);
        // Rows are added in ascending order: keys 7, 8, 7 give 7 the rows 0 and 2. If the detail
        // key is not a field of this set, the index stays empty and no key has rows.
        for (int r = 0; r < m_rows.size() && k >= 0; ++r)
            m_index[keyText(m_rows.at(r).value(k))].append(r);
        m_indexed = true;
    }
    return m_index.value(keyText(key));
}

// A set of the same name is replaced in its old place, which keeps the order firstMaster() depends
// on. Pointers from find() lead into this list and must not be kept across add() or clear().
void DataSets::add(const DataSet &set)
{
    for (DataSet &s : m_sets) {
        if (s.name().compare(set.name(), Qt::CaseInsensitive) == 0) {
            s = set;
            return;
        }
    }
    m_sets.append(set);
}

const DataSet *DataSets::find(const QString &name) const
{
    for (const DataSet &s : m_sets)
        if (s.name().compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

DataSet *DataSets::find(const QString &name)
{
    for (DataSet &s : m_sets)
        if (s.name().compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const DataSet *DataSets::firstMaster() const
{
    for (const DataSet &s : m_sets)
        if (s.masterSet().isEmpty())
            return &s;
    // If each set names a master, the first one is used; null means there are no sets.
    return m_sets.isEmpty() ? nullptr : &m_sets.first();
}

} // namespace Report
