#pragma once

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "frame/ui/GridModel.h"

class LookupCombo;

// Small helpers that lay out windows in code the same way everywhere: a grid of captioned fields,
// and buttons carrying their component names.
namespace Form {

// Adds a caption label (named "lbl" + the field's name without its prefix) and the field on a new
// row of the grid; returns the field.
template <typename W>
W *addRow(QGridLayout *grid, const QString &caption, W *field, const QString &name)
{
    const int row = grid->rowCount();
    auto *label = new QLabel(caption);
    label->setObjectName(QStringLiteral("lbl") + name.mid(3));
    label->setBuddy(field);
    field->setObjectName(name);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return field;
}

QLineEdit *lineEdit(QGridLayout *grid, const QString &caption, const QString &name, bool masked = false);

// The caption of a tall field (a memo) added with addRow stands at the field's top, not its middle.
void captionAtTop(QGridLayout *grid, QWidget *field);
// A caption label with its component name, for fields laid out by hand.
QLabel *caption(const QString &text, QWidget *buddy, const QString &name);
// A list window's filter field: typing in it runs the query (tag 77).
QLineEdit *filterEdit(const QString &name);
// A drop-down of (text, id) items with its component name.
LookupCombo *lookupCombo(const QString &name);
// A grid column whose component name is "col" + its field.
GridColumn column(const QString &field, const QString &caption, int width, bool visible = true);

// A button with its component name; a "\r" in the caption breaks it into two lines.
QPushButton *button(const QString &caption, const QString &name, QWidget *parent = nullptr);

// The filter box above a list: captions and fields in a grid that gives each filter column two
// grid columns. The box is the given container (a group box, say) or a plain widget.
struct FilterBox
{
    QWidget *box = nullptr;
    QGridLayout *grid = nullptr;

    explicit FilterBox(QWidget *container = nullptr);
    void cell(int row, int column, const QString &caption, QWidget *field, const QString &name);
};

// Two date fields of a "from - to" filter side by side.
QWidget *dateRange(QWidget *from, QWidget *to);

// The button row at the foot of a window: the left buttons, a stretch, the right buttons.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> left, std::initializer_list<QWidget *> right);

} // namespace Form
