#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The named data sets a window hands to a report ("Fatura", "FaturaDetay"): rows held in memory,
// with field captions for the designer and the base-template table, and a detail set's link to
// its master by key.
namespace Report {

class DataSet
{
public:
    DataSet() = default;
    DataSet(const QString &name, const QStringList &fields);

    // Runs a query (bound values) and keeps its rows. Throws DbError when it fails.
    static DataSet fromQuery(const QString &name, const QSqlDatabase &db, const QString &sql,
                             const QVariantList &binds = {});

    QString name() const { return m_name; }
    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &field) const;   // case-insensitive, -1 when missing
    int rowCount() const { return int(m_rows.size()); }
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }
    void addRow(const QVariantList &values);
    void addField(const QString &field, const QString &caption = {}); // existing rows get an empty value
    void setValue(int row, int field, const QVariant &value);

    // What a column is called for people ("Ünvanı"); the field name when not set.
    QString caption(const QString &field) const;
    void setCaption(const QString &field, const QString &caption);
    // Fields a report leaves out of a table (ids, pictures).
    void setHidden(const QString &field, bool hidden);
    bool isHidden(const QString &field) const;

    // The row the window stood on when it handed the set over (the grid's focused row): a field
    // read outside a band that runs over this set (a form of one record, a title) reads this row.
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row) { m_currentRow = row; }
    // Moves to the first row whose field holds the value; false (and row 0) when none does.
    bool locate(const QString &field, const QVariant &value);

    // Detail link: the rows of this set whose detailKey equals the master row's masterKey.
    void setMaster(const QString &masterSet, const QString &masterKey, const QString &detailKey);
    QString masterSet() const { return m_masterSet; }
    QString masterKey() const { return m_masterKey; }
    QString detailKey() const { return m_detailKey; }
    // The rows belonging to a key value, in order.
    QVector<int> rowsFor(const QVariant &key) const;

private:
    QString m_name;
    QStringList m_fields;
    QVector<QVariantList> m_rows;
    QHash<QString, QString> m_captions;
    QStringList m_hidden;
    QString m_masterSet, m_masterKey, m_detailKey;
    int m_currentRow = 0;
    mutable QHash<QString, QVector<int>> m_index;   // built on first use
    mutable bool m_indexed = false;
};

class DataSets
{
public:
    void add(const DataSet &set);     // replaces a set of the same name
    void clear() { m_sets.clear(); }
    const DataSet *find(const QString &name) const;  // case-insensitive
    DataSet *find(const QString &name);
    const QList<DataSet> &all() const { return m_sets; }
    bool isEmpty() const { return m_sets.isEmpty(); }
    // The first set that is nobody's detail: what a base template lays out as a table.
    const DataSet *firstMaster() const;

private:
    QList<DataSet> m_sets;
};

} // namespace Report
