#pragma once

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>

// Money: shown with the settings' money format (Turkish separators, "#,##0.00"), typed with a
// comma or a point. Carries the tag 99, so the base window gives it the settings' decimals and format;
// without the tag it keeps its own (setMoney).
class MoneyEdit : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget *parent = nullptr);

    // The decimals the amount keeps (the settings' KurusHane) and the format it is shown in
    // (KurusFormat, "#,##0.00##").
    void setMoney(int decimals, const QString &format);
    // The display format alone.
    void setFormat(const QString &format);
    QString format() const { return m_format; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

private:
    QString m_format;
};

// A date that may be "not set": the empty text stands for no date (stored as the zero date).
// Offers a calendar, and "Bugün" and "Temizle" in its menu.
class DateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // An invalid date: no date.
    QDate value() const;
    void setValue(const QDate &date);
    bool isEmpty() const { return !value().isValid(); }
    void clearDate() { setValue(QDate()); }

    static QDate noDate() { return QDate(1899, 12, 30); }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

// A date and time that may be "not set", like DateEdit: the empty text stands for no moment
// (sent as an empty value). Shown "dd.MM.yyyy HH:mm"; "Şimdi" and "Temizle" in its menu.
class DateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit DateTimeEdit(QWidget *parent = nullptr);

    // An invalid date-time: no moment.
    QDateTime value() const;
    // Seconds are dropped: the edit shows and keeps minutes.
    void setValue(const QDateTime &moment);
    bool isEmpty() const { return !value().isValid(); }
    void clearValue() { setValue(QDateTime()); }

    static QDateTime noMoment() { return QDateTime(DateEdit::noDate(), QTime(0, 0)); }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
