/*
 * Reduces the inputs under a widget to comparable values and later reads them again to look for a
 * difference. take() walks the descendants, passes over those that carry or inherit the filter tag
 * and keeps a widget only when valueOf() gives a valid value. changed() runs the same valueOf()
 * over the kept widgets, so both readings follow one rule. An input created after take() goes
 * unnoticed until the next take().
 */
#include "frame/ui/InputSnapshot.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// The tag counts on the widget or on an ancestor up to its window, so tagging one container leaves
// out everything inside it.
bool isFilterField(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->property("tag").toInt() == 77)
            return true;
        // Tested after the tag, so a tag on the window itself still counts.
        if (p->isWindow())
            break;
    }
    return false;
}

} // namespace

QVariant InputSnapshot::valueOf(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
        // The line edit of a spin box or drop-down is compared through its owner.
        const QWidget *owner = edit->parentWidget();
        if (edit->isReadOnly() || qobject_cast<const QAbstractSpinBox *>(owner) || qobject_cast<const QComboBox *>(owner))
            return {};
        return edit->text();
    }
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return memo->isReadOnly() ? QVariant() : QVariant(memo->toPlainText());
    // Compared as HTML, so a change of formatting alone counts too.
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return text->isReadOnly() ? QVariant() : QVariant(text->toHtml());
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText(); // a list filled again keeps its choice, at another place maybe
    if (const auto *date = qobject_cast<const QDateTimeEdit *>(w))
        return date->isReadOnly() ? QVariant() : QVariant(date->dateTime());
    if (const auto *number = qobject_cast<const QDoubleSpinBox *>(w))
        return number->isReadOnly() ? QVariant() : QVariant(number->value());
    if (const auto *whole = qobject_cast<const QSpinBox *>(w))
        return whole->isReadOnly() ? QVariant() : QVariant(whole->value());
    if (const auto *check = qobject_cast<const QCheckBox *>(w))
        return int(check->checkState());
    if (const auto *radio = qobject_cast<const QRadioButton *>(w))
        return radio->isChecked();
    return {};
}

void InputSnapshot::take(QWidget *scope)
{
    m_entries.clear();
    if (!scope)
        return;
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        if (isFilterField(w))
            continue;
        const QVariant v = valueOf(w);
        if (v.isValid())
            m_entries.append({w, v});
    }
}

bool InputSnapshot::changed() const
{
    // The pointer is null once an input has been destroyed; such an entry is skipped.
    for (const Entry &e : m_entries)
        if (e.input && valueOf(e.input) != e.value)
            return true;
    return false;
}
