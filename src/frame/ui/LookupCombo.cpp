/*
 * Fills a drop-down with texts that carry an id as item data, and selects by id or by text. Typed
 * text is settled in textConfirmed(), reached by Return or by loss of focus: it selects a matching
 * item or passes the text to the handler.
 */
#include "frame/ui/LookupCombo.h"

#include <QLineEdit>
#include <QLocale>

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    setItems({});
}

void LookupCombo::setItems(const Items &items)
{
    clear();
    // A list starting with ("A", 5) gets an empty item in front; one starting with ("", 0) is
    // taken as it is.
    if (items.isEmpty() || items.first().second != 0 || !items.first().first.isEmpty())
        addItem(QString(), 0);
    for (const auto &[text, id] : items)
        addItem(text, id);
    setCurrentIndex(0);
}

int LookupCombo::selectedId() const
{
    return currentIndex() >= 0 ? currentData().toInt() : 0;
}

void LookupCombo::selectId(int id)
{
    const int i = findData(id);
    setCurrentIndex(i >= 0 ? i : 0);
}

bool LookupCombo::selectText(const QString &text)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QString wanted = tr.toLower(text.trimmed());
    for (int i = 0; i < count(); ++i)
        if (tr.toLower(itemText(i).trimmed()) == wanted) {
            setCurrentIndex(i);
            return true;
        }
    return false;
}

void LookupCombo::setMissingTextHandler(std::function<void(const QString &)> handler)
{
    const bool first = !m_missing;
    m_missing = std::move(handler);
    // Must come before the connect, as lineEdit() is null until the box is editable. The connect
    // is made for the first handler only, or Return would confirm twice.
    setEditable(true);
    if (first)
        connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { textConfirmed(); });
}

void LookupCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    textConfirmed();
}

void LookupCombo::textConfirmed()
{
    if (!m_missing || m_handling || !isEditable())
        return;
    const QString typed = currentText().trimmed();
    if (typed.isEmpty())
        return;
    const int at = findText(typed, Qt::MatchFixedString);
    if (at >= 0) {
        setCurrentIndex(at);
        return;
    }
    if (selectText(typed))
        return;
    // A handler that opens a dialog takes the focus away and so re-enters through focusOutEvent();
    // the flag stops a second call for the same text.
    m_handling = true;
    m_missing(typed);
    m_handling = false;
}
