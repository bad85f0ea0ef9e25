#include "frame/ui/Form.h"

namespace Form {

QLineEdit *lineEdit(QGridLayout *grid, const QString &caption, const QString &name, bool masked)
{
    auto *edit = addRow(grid, caption, new QLineEdit, name);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    QString text = caption;
    text.replace(u'\r', u'\n');
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace Form
