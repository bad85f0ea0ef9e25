/*
 * Shows the program's message, question and input boxes as modal Qt dialogs and turns the button
 * pressed into a Dialogs result. Each call builds its box on the stack, blocks in exec() or
 * getText() until the user answers, and returns the answer directly. install() registers one
 * shared instance, through which the Dialogs functions reach these boxes.
 */
#include "frame/ui/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "frame/Catalogue.h"

namespace {
// The catalogue's text wins; the fallback, read as UTF-8 for its Turkish letters, serves when the
// catalogue gives an empty one.
QString buttonText(const char *key, const char *fallback)
{
    const QString t = catText(QLatin1String(key));
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}
} // namespace

int QtDialogs::messageBox(const QString &caption, const QString &text, int kind)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    // Plain text keeps Qt from reading a message with angle brackets, such as a name or a value,
    // as markup.
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case Dialogs::Information: box.setIcon(QMessageBox::Information); break;
    case Dialogs::Question: box.setIcon(QMessageBox::Question); break;
    case Dialogs::Warning: box.setIcon(QMessageBox::Warning); break;
    // A kind not listed above is shown as an error.
    default: box.setIcon(QMessageBox::Critical); break;
    }
    if (kind == Dialogs::Question) {
        QPushButton *yes = box.addButton(buttonText("BtnEvet", "Evet"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(buttonText("BtnHayir", "Hayır"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Escape or closing the window counts as No, while Enter takes Yes at first.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? Dialogs::Yes : Dialogs::No;
    }
    // All other kinds have one button, so every way of leaving the box gives Ok.
    QPushButton *ok = box.addButton(buttonText("BtnTamam", "Tamam"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return Dialogs::Ok;
}

int QtDialogs::yesNoCancel(const QString &caption, const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Question);
    QPushButton *yes = box.addButton(buttonText("BtnEvet", "Evet"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(buttonText("BtnHayir", "Hayır"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(buttonText("BtnIptal", "İptal"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Here Escape and closing mean Cancel, not No, so a caller can tell a refusal from backing
    // out.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Dialogs::Yes;
    if (box.clickedButton() == no)
        return Dialogs::No;
    return Dialogs::Cancel;
}

std::optional<QString> QtDialogs::inputBox(const QString &caption, const QString &prompt, const QString &initial,
                                           bool password)
{
    bool ok = false;
    const QString value = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                                password ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    // An empty optional means cancelled; an empty text confirmed with OK comes back as an empty
    // string.
    if (!ok)
        return std::nullopt;
    return value;
}

void QtDialogs::install()
{
    // Static because only its address is handed over, and the object has to outlive this call.
    static QtDialogs provider;
    Dialogs::setProvider(&provider);
}
