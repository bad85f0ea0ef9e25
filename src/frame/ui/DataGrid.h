#pragma once

#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <QHash>

#include "frame/GridQuery.h"
#include "frame/ui/GridModel.h"

class ListReader;
class Query;
class QLabel;
class QMenu;
class QToolButton;

// The grid of list windows: a table over query results with sorting by column (Shift adds a
// column), a filter built per column, footer sums of money columns, optional grouping and bands,
// the pop-up menu with export and column chooser, and the column layout remembered per
// workstation. A grid with a list query sorts and filters on the server, so the list, its report
// and its export always hold the same rows in the same order.
class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    QTableView *view() const { return m_view; }
    GridModel *gridModel() const { return m_model; }

    void setColumns(const QList<GridColumn> &columns);
    // Band captions for a banded view (columns name their band).
    void setBands(const QStringList &captions);
    int bandCount() const { return int(m_bands.size()); }
    const QStringList &bands() const { return m_bands; }

    // Shows the rows of an executed query (grids without a list query of their own).
    void load(Query &query);
    // Shows rows built in memory; the grid's filter and sort apply to them in memory.
    void setRows(const QStringList &fields, const QVector<QVector<QVariant>> &rows);
    // The list query; reload() runs it with the grid's filter and sort. The list is read in the
    // background on a connection of its own: reload() returns with the whole list when it comes
    // within a moment, else with its first rows (or none yet), and the rest follows while the
    // window answers; the footer's sums and count come with the last row. A read can be stopped
    // ("Vazgeç" below the grid, or Esc); the rows read so far stay.
    void setSource(const ListQuery &query);
    const ListQuery &source() const { return m_source; }
    bool hasSource() const { return !m_source.sql.isEmpty(); }
    void reload();
    // A read is still going / was stopped before the end.
    bool isLoading() const { return m_reader != nullptr; }
    bool isPartial() const { return m_partial; }
    void cancelLoading();
    // Waits for the rest of the list (an export, "select all"); false when the read was stopped or
    // failed. `progress` (rows so far) is called while it waits and may return false to stop.
    bool finishLoading(const std::function<bool(int rows)> &progress = {});
    // How long reload() waits for the whole list before it shows what has come (milliseconds;
    // negative: until the end). Tests of windows over small lists wait for the end.
    static void setFirstScreenWait(int ms);
    static constexpr int DefaultFirstScreenWait = 100;

    // The list SQL as the grid now shows it, and the report query: the same with an extra
    // condition. Both with their bound values.
    QString listSql(QVariantList *binds) const;
    QString reportSql(const ExtraCondition &extra, QVariantList *binds) const;

    QList<GridSort> sorts() const { return m_sorts; }
    void setSorts(const QList<GridSort> &sorts);
    QList<GridFilter> filters() const { return m_filters; }
    void setFilters(const QList<GridFilter> &filters);
    void clearFilter() { setFilters({}); }
    // The filter box of a column, as the header menu opens it: condition and value as typed.
    void editFilter(int column);
    QString filterText() const;

    void setGroupingAllowed(bool allowed) { m_groupingAllowed = allowed; }
    void setGroupField(const QString &field);

    // Footer: money columns summed; optionally a count under a field ("Toplam Tesis : %1").
    void setFooterVisible(bool visible);
    void setFooterCount(const QString &field, const QString &pattern);
    QString footerText(int column) const;
    // Data rows the grid shows now (in-memory grids hide the rows their filter leaves out).
    int shownRowCount() const;

    // The pop-up menu with "Excel'e Aktar" and "Sütun - Göster & Gizle", and the layout file
    // setting/<layoutName>.ini (written from the design the first time, rebuilt when unreadable).
    void installPopup(const QString &layoutName);
    QString layoutFile() const;
    // The columns as the window designed them (order, widths, shown), written back to the layout
    // file; Ctrl+Shift+F12 on the grid does the same.
    void restoreDefaultLayout();
    QMenu *popupMenu() const { return m_popup; }

    // Shows or hides a column as the column chooser does (and remembers it).
    void setColumnShown(const QString &name, bool shown);
    bool isColumnShown(const QString &name) const;

    QVariant currentValue(const QString &field) const;
    // The field's values of the selected rows (several may be selected), in the grid's order.
    QList<int> selectedIds(const QString &field) const;
    int currentRowIndex() const; // data row, -1 without one
    bool selectWhere(const QString &field, const QVariant &value);
    void clearCurrent();

    // The rows the grid shows (its filter applied, groups expanded) in its order and the shown
    // columns, as a spreadsheet file.
    // Written row by row (a million rows in the memory of one); `progress` (rows written, rows in
    // all) may return false to stop, and the file is then removed.
    bool exportXlsx(const QString &path, QString *error = nullptr,
                    const std::function<bool(int done, int total)> &progress = {});
    // "Excel'e Aktar": asks for the file, writes it, offers to open it.
    void exportWithDialog();

signals:
    void rowActivated(int dataRow); // double click or Enter on a data row
    void currentRowChanged(int dataRow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void headerClicked(int logical, Qt::KeyboardModifiers modifiers);
    void headerMenu(const QPoint &pos);
    void applyClientFilterAndSort();
    // In-memory grids: hides the view rows the filter leaves out.
    void hideFilteredRows();
    // Whether the grid's filter lets a data row through (in-memory grids; always for list queries).
    bool passesFilter(int dataRow) const;
    void updateFilterBar();
    void updateFooter();
    // Rows the background read has ready go into the model; at the end the read is closed.
    void takeRows();
    void moveRowsIn(ListReader &reader);
    void endReading(bool throwError);
    void updateLoadBar();
    void selectPending(int fromRow);
    void writeLayout();
    void applyLayout();
    void rebuildChooser();
    void layoutChanged();
    void refreshSpans();
    int columnOfField(const QString &field) const;
    int columnOfName(const QString &name) const;

    QTableView *m_view;
    GridModel *m_model;
    class GridHeader *m_header;
    class GridFooter *m_footer;
    QWidget *m_filterBar;
    QLabel *m_filterLabel;
    QMenu *m_popup = nullptr;
    QMenu *m_chooser = nullptr;
    QString m_layoutName;
    QStringList m_bands;
    ListQuery m_source;
    QList<GridSort> m_sorts;
    QList<GridFilter> m_filters;
    bool m_groupingAllowed = false;
    bool m_applyingLayout = false;
    QString m_countField;
    QString m_countPattern;

    std::unique_ptr<ListReader> m_reader;
    bool m_fresh = false;       // the next rows of the read replace the ones shown
    bool m_partial = false;
    QVariant m_pendingKey;      // the row to make current when it comes (until the user moves)
    bool m_settingCurrent = false;
    QWidget *m_loadBar;
    QLabel *m_loadLabel;
    QToolButton *m_loadCancel;
    // Footer figures, worked out once per change of the rows (column -> text).
    mutable QHash<int, QString> m_footerCache;
};
