#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "frame/GridQuery.h"
#include "frame/GridStore.h"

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
    QString format;        // numbers shown with this format ("#,##0.0000", as money formats are written)
    QString suffix;        // after a formatted number (" TL")
    QString colourField;   // the cell's background: an RGB value in this field of the row (0: none)
};

// The rows of a query result held in memory (compactly, see GridStore), shown column by column;
// optionally grouped by one field, with a header row per group that can be collapsed. Rows may
// arrive in parts (a large list read in the background): the view grows as they come.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    // Reads every row of the query (already executed); the fields are found by name.
    void load(Query &query);
    // A list read in parts: the fields first (the rows go), then the rows as they come.
    void beginRows(const QStringList &fields, const QVector<QMetaType> &types);
    void appendRows(GridStore &&rows);
    // Rows built in memory (grids that are edited before they are saved).
    void setRows(const QStringList &fields, const QVector<QVector<QVariant>> &rows);
    void clear();

    // Data rows (without group header rows).
    int dataRowCount() const { return m_store.rowCount(); }
    QVariant value(int dataRow, const QString &field) const;
    void setValue(int dataRow, const QString &field, const QVariant &value);
    // The first data row from `fromRow` on whose field holds the value (-1: none).
    int findRow(const QString &field, const QVariant &value, int fromRow = 0) const;
    // What a field holds, for its filters: money (a money column), numbers, dates or text.
    GridFilter::Kind fieldKind(const QString &field) const;
    const QStringList &fields() const { return m_fields; }
    // A copy of every row as values (small grids; large ones are read cell by cell).
    QVector<QVector<QVariant>> rows() const;
    // A cell as a number, for sums (0 for NULL).
    double number(int dataRow, int field) const { return m_store.number(dataRow, field); }
    // A cell by the field's index (fieldIndex()), for loops over many rows.
    QVariant valueAt(int dataRow, int field) const { return m_store.value(dataRow, field); }
    int fieldIndex(const QString &field) const;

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

    // A result field whose value paints its row's background: an RGB value (0xRRGGBB) above 0; 0 or
    // NULL leaves the row in the grid's own colours. The list's query decides the colour, so the
    // rule lives beside the data it reads.
    void setRowColourField(const QString &field) { m_rowColourField = field; }
    QString rowColourField() const { return m_rowColourField; }

private:
    void mapColumns();
    struct Group { QVariant value; int count = 0; bool expanded = true; };
    // Forms the groups and the view rows; a group keeps the state it has in `states`.
    void rebuildView(const QVector<Group> &states = {});

    QList<GridColumn> m_columns;
    QString m_rowColourField;
    QStringList m_fields;
    QVector<QMetaType> m_fieldTypes;
    GridStore m_store;
    QVector<int> m_columnToField;
    QString m_groupField;
    QVector<int> m_view;        // view row -> data row, or -(group index + 1) for a header row
    QVector<Group> m_groups;
    bool m_editableChecks = false;
};
