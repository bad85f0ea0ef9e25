/*
 * Adapts Qt's number and date editors to amounts in Turkish notation and to dates that may be
 * missing. The money editor replaces the conversion between text and value in both directions. The
 * date editors use their minimum as the mark for "not set": Qt shows it as a blank, and value()
 * and setValue() translate it to and from an invalid date. Callers should use those two, because
 * date() and dateTime() return the mark itself.
 */
#include "frame/ui/Editors.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

#include "frame/Money.h"

MoneyEdit::MoneyEdit(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setProperty("tag", 99);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setRange(-999999999999.0, 999999999999.0);
    // valueChanged is held back until the entry is finished, so half-typed amounts are not
    // reported.
    setKeyboardTracking(false);
    setMoney(2, QStringLiteral("#,##0.00"));
}

void MoneyEdit::setMoney(int decimals, const QString &format)
{
    // Kept within 0 to 9: -1 becomes 0 and 12 becomes 9.
    setDecimals(qBound(0, decimals, 9));
    setFormat(format);
}

void MoneyEdit::setFormat(const QString &format)
{
    // Assigned first, because textFromValue() reads it.
    m_format = format;
    // Re-show the value in the new form.
    setValue(value());
    lineEdit()->setText(textFromValue(value()));
}

QString MoneyEdit::textFromValue(double value) const
{
    return Money::format(value, m_format);
}

double MoneyEdit::valueFromText(const QString &text) const
{
    QString t = text.trimmed();
    t.remove(u' ');
    // "1.234,56" (Turkish) or "1234.56": the last separator is the decimal one.
    const qsizetype comma = t.lastIndexOf(u',');
    const qsizetype dot = t.lastIndexOf(u'.');
    // "1.234,56" and "1,234.56" both give 1234.56. Several points without a comma are taken as
    // grouping, so "1.234.567" is 1234567, but a single point is a decimal one: "1.234" is 1.234.
    // Text that is no number, such as "-", gives 0.
    if (comma > dot) {
        t.remove(u'.');
        t.replace(u',', u'.');
    } else if (dot > comma && comma >= 0) {
        t.remove(u',');
    } else if (dot >= 0 && t.count(u'.') > 1) {
        t.remove(u'.');
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// Checks only the characters, so unfinished input can be typed. A format that adds others, such as
// a currency sign, would not pass here.
QValidator::State MoneyEdit::validate(QString &text, int &) const
{
    for (QChar c : text)
        if (!c.isDigit() && c != u'.' && c != u',' && c != u'-' && c != u' ')
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Qt shows the special text only at the minimum, so the minimum has to be noDate(). The text
    // is a space because an empty one switches the feature off.
    setMinimumDate(noDate());
    setSpecialValueText(QStringLiteral(" "));
    setDate(noDate());
}

QDate DateEdit::value() const
{
    return date() == noDate() ? QDate() : date();
}

void DateEdit::setValue(const QDate &d)
{
    setDate(d.isValid() ? d : noDate());
}

void DateEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Bugün"), this, [this] { setValue(QDate::currentDate()); });
    menu.addAction(QStringLiteral("Temizle"), this, [this] { clearDate(); });
    menu.exec(event->globalPos());
}

DateTimeEdit::DateTimeEdit(QWidget *parent)
    : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    setMinimumDateTime(noMoment());
    setSpecialValueText(QStringLiteral(" "));
    setDateTime(noMoment());
}

QDateTime DateTimeEdit::value() const
{
    return dateTime() == noMoment() ? QDateTime() : dateTime();
}

void DateTimeEdit::setValue(const QDateTime &moment)
{
    if (!moment.isValid()) {
        setDateTime(noMoment());
        return;
    }
    // 14:35:48 becomes 14:35:00. The value is rebuilt from its date and time as local time, so the
    // digits stay but a time zone is not carried over.
    setDateTime(QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute())));
}

void DateTimeEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Şimdi"), this, [this] { setValue(QDateTime::currentDateTime()); });
    menu.addAction(QStringLiteral("Temizle"), this, [this] { clearValue(); });
    menu.exec(event->globalPos());
}
