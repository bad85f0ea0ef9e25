#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVector>

#include <vector>

// The rows of a list held column by column: whole numbers, doubles and dates in plain arrays, a
// text column as one character buffer with the end of each cell, so that a million rows take about
// what the server sends for them. A cell becomes a QVariant only when it is asked for, and it is
// the QVariant the query gave (its type, NULL as a null value of the field's type). A column whose
// values do not all have the field's type keeps QVariants. Rows that arrive in parts stay in their
// parts (segments), so taking in the next part never copies the rows already held.
class GridStore
{
public:
    // Empty, with fields of these types.
    void reset(const QVector<QMetaType> &types);
    void clear() { reset(QVector<QMetaType>(fieldCount())); }

    int rowCount() const { return m_rows; }
    int fieldCount() const { return int(m_types.size()); }

    // Room for this many rows, text cells of about `textChars` characters each.
    void reserve(int rows, int textChars = 0);
    void appendRow(const QVariant *values);
    void appendRow(const QVector<QVariant> &values) { appendRow(values.constData()); }
    // Moves the rows of another store of the same fields behind these.
    void append(GridStore &&other);

    QVariant value(int row, int field) const;
    // The cell as a number (0 for NULL and for what is not a number), for sums.
    double number(int row, int field) const;
    bool isNull(int row, int field) const;
    void setValue(int row, int field, const QVariant &value);

    // Puts the rows in this order (new row i is old row order[i]).
    void reorder(const QVector<int> &order);

private:
    struct Column
    {
        enum Kind : quint8 { Ints, Doubles, Dates, DateTimes, Texts, Variants };
        Kind kind = Variants;
        QMetaType type;
        std::vector<bool> nulls; // typed kinds only
        std::vector<qint64> ints;
        std::vector<double> doubles;
        std::vector<QDate> dates;
        std::vector<QDateTime> dateTimes;
        QString text;
        std::vector<qsizetype> ends; // the end of each text cell in `text`
        std::vector<QVariant> variants;

        static Kind kindFor(QMetaType type);
        void push(const QVariant &value);
        QVariant at(int row) const;
        void toVariants(int rows);
    };

    // Rows first .. first + rows - 1 of the store, every field.
    struct Segment
    {
        int first = 0;
        int rows = 0;
        std::vector<Column> columns;
    };
    Segment &lastSegment();
    // The segment that holds a row (which must be in the store).
    const Segment &segmentOf(int row) const;

    QVector<QMetaType> m_types;
    std::vector<Segment> m_segments;
    int m_rows = 0;
};
