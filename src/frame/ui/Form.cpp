/*
 * Builds the widgets and layouts that windows are put together from, giving the fields, labels and
 * buttons their object names. Fields made by lineEdit are placed in a grid at once through addRow;
 * the other makers return a widget without a place, which the caller has to add to a layout so
 * that it gets a parent. FilterBox keeps a container and its grid together and fills them cell by
 * cell.
 */
#include "frame/ui/Form.h"

#include "frame/ui/LookupCombo.h"

namespace Form {

QLineEdit *lineEdit(QGridLayout *grid, const QString &caption, const QString &name, bool masked)
{
    auto *edit = addRow(grid, caption, new QLineEdit, name);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Needs a field that is already in the grid with its label in column 0 of the same row, as addRow
// leaves them: the field's position gives the row, and the row gives the label.
void captionAtTop(QGridLayout *grid, QWidget *field)
{
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
    grid->itemAtPosition(row, 0)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLabel *caption(const QString &text, QWidget *buddy, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QLineEdit *filterEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setProperty("tag", 77);
    return edit;
}

LookupCombo *lookupCombo(const QString &name)
{
    auto *combo = new LookupCombo;
    combo->setObjectName(name);
    return combo;
}

GridColumn column(const QString &field, const QString &caption, int width, bool visible)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.name = QStringLiteral("col") + field;
    c.visible = visible;
    c.width = width;
    return c;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    QString text = caption;
    // Qt breaks button text at a line feed, so carriage returns are turned into line feeds first;
    // the count of lines below relies on that. "Stok\rMalzemesi\rEkle" has two breaks, hence three
    // lines and a minimum height of three line spacings.
    text.replace(u'\r', u'\n');
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Captions of two or three lines ("Ekran\rYetki", "Stok\rMalzemesi\rEkle") need the room of their lines.
    if (const qsizetype lines = text.count(u'\n') + 1; lines > 1)
        b->setStyleSheet(QStringLiteral("QPushButton { min-height: %1px; padding-top: 2px; padding-bottom: 2px; }")
                             .arg(b->fontMetrics().lineSpacing() * lines));
    // In a dialog, push buttons are auto-default and Enter in a field could press one of them;
    // this turns that off.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> left, std::initializer_list<QWidget *> right)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : left)
        row->addWidget(w);
    row->addStretch();
    for (QWidget *w : right)
        row->addWidget(w);
    return row;
}

// A given container keeps the margins of its layout; a plain widget made here gets none, so the
// box lines up with what surrounds it. The container must not have a layout yet, since the new
// grid is installed on it.
FilterBox::FilterBox(QWidget *container)
    : box(container ? container : new QWidget)
    , grid(new QGridLayout(box))
{
    if (!container)
        grid->setContentsMargins(0, 0, 0, 0);
}

// Rows and columns count from 0, and a column means a pair of caption and field: column 1 puts the
// caption in grid column 2 and the field in grid column 3.
void FilterBox::cell(int row, int column, const QString &caption, QWidget *field, const QString &name)
{
    grid->addWidget(Form::caption(caption, field, name), row, column * 2);
    grid->addWidget(field, row, column * 2 + 1);
}

QWidget *dateRange(QWidget *from, QWidget *to)
{
    auto *range = new QWidget;
    auto *row = new QHBoxLayout(range);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("-")));
    row->addWidget(to);
    return range;
}

} // namespace Form
