#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "frame/GridQuery.h"

class Query;

// One column of a grid: the result field it shows, its caption and its component name (the name
// the layout file and the catalogue know it by).
struct GridColumn
{
    QString field;
    QString caption;
    QString name;
    bool visible = true;   // design visibility; a hidden column never shows in the column chooser
    int width = -1;
    bool money = false;    // shown and summed with the money format of the settings
    bool checkBox = false; // 0/1 shown as a check box
    int band = -1;         // banded grids: the band the column belongs to
};

// The rows of a query result held in memory, shown column by column; optionally grouped by one
// field, with a header row per group that can be collapsed.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    // Reads every row of the query (already executed); the fields are found by name.
    void load(Query &query);
    // Rows built in memory (grids that are edited before they are saved).
    void setRows(const QStringList &fields, const QVector<QVector<QVariant>> &rows);
    void clear();

    // Data rows (without group header rows).
    int dataRowCount() const { return int(m_rows.size()); }
    QVariant value(int dataRow, const QString &field) const;
    void setValue(int dataRow, const QString &field, const QVariant &value);
    int findRow(const QString &field, const QVariant &value) const;
    // What a field holds, for its filters: money (a money column), numbers, dates or text.
    GridFilter::Kind fieldKind(const QString &field) const;
    const QStringList &fields() const { return m_fields; }
    const QVector<QVector<QVariant>> &rows() const { return m_rows; }

    // The data row of a view row (-1 for a group header) and the view row of a data row (-1 while
    // its group is collapsed).
    int dataRow(int viewRow) const;
    int viewRow(int dataRow) const;
    bool isGroupRow(int viewRow) const { return dataRow(viewRow) < 0 && viewRow >= 0 && viewRow < m_view.size(); }

    void setGroupField(const QString &field);
    QString groupField() const { return m_groupField; }
    void toggleGroup(int viewRow);
    void setAllGroupsExpanded(bool expanded);

    // Sorts the rows in memory (grids without a query of their own).
    void sortRows(const QList<GridSort> &sorts);
    // Sum of a column over all data rows.
    double sum(int column) const;
    // Text of a cell as shown (money formatted, dates in the office's form, zero dates empty).
    QString displayText(int dataRow, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Check-box columns can be ticked by the user (in-memory grids of the rights windows).
    void setEditableChecks(bool editable) { m_editableChecks = editable; }

private:
    int fieldIndex(const QString &field) const;
    void mapColumns();
    void rebuildView();

    struct Group { QVariant value; int count = 0; bool expanded = true; };
    QList<GridColumn> m_columns;
    QStringList m_fields;
    QVector<QMetaType> m_fieldTypes;
    QVector<QVector<QVariant>> m_rows;
    QVector<int> m_columnToField;
    QString m_groupField;
    QVector<int> m_view;        // view row -> data row, or -(group index + 1) for a header row
    QVector<Group> m_groups;
    bool m_editableChecks = false;
};
