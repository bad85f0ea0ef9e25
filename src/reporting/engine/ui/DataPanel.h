#pragma once

#include <QTreeWidget>

#include "reporting/engine/ReportData.h"

// The designer's lists to drag from: the data sets the window handed over with their fields, and
// the ready expressions (page numbers, dates, totals).
namespace ReportDesign {

// [Set."Field"]
QString fieldExpression(const QString &set, const QString &field);

class FieldTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit FieldTree(QWidget *parent = nullptr);
    void setDataSets(const Report::DataSets &data);
    // The field item of a set and field, or nullptr.
    QTreeWidgetItem *fieldItem(const QString &set, const QString &field) const;

    enum Role { SetRole = Qt::UserRole, FieldRole };

signals:
    // A field was double-clicked: its expression.
    void expressionActivated(const QString &expression);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
};

class ExpressionList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ExpressionList(QWidget *parent = nullptr);
    // Totals and counts are offered for the fields of these sets.
    void setDataSets(const Report::DataSets &data);

    enum Role { ExpressionRole = Qt::UserRole };

signals:
    void expressionActivated(const QString &expression);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;

private:
    void add(QTreeWidgetItem *group, const QString &caption, const QString &expression);
};

} // namespace ReportDesign
