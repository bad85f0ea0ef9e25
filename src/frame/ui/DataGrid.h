#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>
#include <QVariant>
#include <QVector>

class Query;

// One column of a grid: the result field it shows, its caption and its component name (the name
// the layout file and the catalogue know it by).
struct GridColumn
{
    QString field;
    QString caption;
    QString name;
    bool visible = true;
    int width = -1;
    bool money = false;    // shown with the money format of the settings
    bool checkBox = false; // 0/1 shown as a check box
};

// The rows of a query result held in memory, shown column by column.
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

    QVariant value(int row, const QString &field) const;
    int findRow(const QString &field, const QVariant &value) const;
    void setValue(int row, const QString &field, const QVariant &value);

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

    QList<GridColumn> m_columns;
    QStringList m_fields;           // every field of the result, in result order
    QVector<QVector<QVariant>> m_rows;
    QVector<int> m_columnToField;   // grid column -> index in m_fields
    bool m_editableChecks = false;
};

// The grid of list windows: a read-only table over query results with row selection.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    GridModel *gridModel() const { return m_model; }
    void setColumns(const QList<GridColumn> &columns);
    void load(Query &query);

    // The value of a field in the current row (invalid without a current row).
    QVariant currentValue(const QString &field) const;
    int currentRowIndex() const;
    // Makes the first row whose field equals the value current; false when there is none.
    bool selectWhere(const QString &field, const QVariant &value);

signals:
    void rowActivated(int row); // double click on a row

private:
    GridModel *m_model;
};
