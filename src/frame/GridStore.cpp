/*
 * Keeps rows as segments of typed columns and rebuilds a QVariant when a cell is read. Rows enter
 * through appendRow, which pushes one value into each column of the last segment, or through
 * append, which takes over the segments of another store. Reads check the range, find the segment
 * by its first row and index the column relative to it. The columns of a segment must hold equally
 * many cells, since one index serves them all. A column falls back to QVariants, for its segment
 * alone, when a value of another type arrives or a cell is set.
 */
#include "frame/GridStore.h"

#include <algorithm>

namespace {

// Undoes wholeNumberOf by casting back to the field's own type. A qulonglong of
// 18446744073709551615 is held as -1 and comes out unchanged.
QVariant wholeNumber(QMetaType type, qint64 n)
{
    switch (type.id()) {
    case QMetaType::Int:
        return QVariant(int(n));
    case QMetaType::UInt:
        return QVariant(uint(n));
    case QMetaType::ULongLong:
        return QVariant(qulonglong(n));
    case QMetaType::Bool:
        return QVariant(n != 0);
    default:
        return QVariant(qlonglong(n));
    }
}

// The value held, read in place: the caller has checked that it is of type T (a conversion through
// QVariant costs more than the rest of storing a cell).
template <typename T>
const T &held(const QVariant &v)
{
    return *static_cast<const T *>(v.constData());
}

qint64 wholeNumberOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
        return held<int>(v);
    case QMetaType::UInt:
        return held<uint>(v);
    case QMetaType::LongLong:
        return held<qlonglong>(v);
    case QMetaType::ULongLong:
        return qint64(held<qulonglong>(v)); // kept bit for bit
    case QMetaType::Bool:
        return held<bool>(v) ? 1 : 0;
    default:
        return v.toLongLong();
    }
}

} // namespace

// The kind decides which array a column fills. push, at and reserve switch on it, so a new kind
// needs a case in each.
GridStore::Column::Kind GridStore::Column::kindFor(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Bool:
        return Ints;
    case QMetaType::Double:
        return Doubles;
    case QMetaType::QDate:
        return Dates;
    case QMetaType::QDateTime:
        return DateTimes;
    case QMetaType::QString:
        return Texts;
    default:
        return Variants;
    }
}

void GridStore::Column::push(const QVariant &value)
{
    // Checked before anything is stored: held() reads the raw memory as the column's type, and
    // nulls still counts just the cells already there. An invalid QVariant has no type, so it
    // converts the column too.
    if (kind != Variants && value.metaType() != type)
        toVariants(int(nulls.size())); // a value of another type: this column keeps QVariants from now on
    if (kind == Variants) {
        variants.push_back(value);
        return;
    }
    const bool null = value.isNull();
    // A null also puts a placeholder into the data array, so that a row has the same index in
    // both.
    nulls.push_back(null);
    switch (kind) {
    case Ints:
        ints.push_back(null ? 0 : wholeNumberOf(value));
        break;
    case Doubles:
        doubles.push_back(null ? 0.0 : held<double>(value));
        break;
    case Dates:
        dates.push_back(null ? QDate() : held<QDate>(value));
        break;
    case DateTimes:
        dateTimes.push_back(null ? QDateTime() : held<QDateTime>(value));
        break;
    case Texts:
        if (!null)
            text += held<QString>(value);
        // Written for a null as well: "ab", NULL, "cde" give the text "abcde" and the ends 2, 2,
        // 5.
        ends.push_back(text.size());
        break;
    case Variants:
        break;
    }
}

QVariant GridStore::Column::at(int row) const
{
    if (kind == Variants)
        return variants[size_t(row)];
    if (nulls[size_t(row)])
        return QVariant(type); // NULL as the driver gives it: a null value of the field's type
    switch (kind) {
    case Ints:
        return wholeNumber(type, ints[size_t(row)]);
    case Doubles:
        return doubles[size_t(row)];
    case Dates:
        return dates[size_t(row)];
    case DateTimes:
        return dateTimes[size_t(row)];
    case Texts: {
        // A cell starts where the one before it ends: with ends 2, 2, 5, row 2 is the 3 characters
        // from 2. The QString built here is a copy, independent of the buffer.
        const qsizetype from = row > 0 ? ends[size_t(row) - 1] : 0;
        return QString(text.constData() + from, ends[size_t(row)] - from);
    }
    case Variants:
        break;
    }
    return {};
}

// Reads the cells back through at() while kind is still the old one, because at() picks the array
// by kind; only then are kind and the arrays switched.
void GridStore::Column::toVariants(int rows)
{
    std::vector<QVariant> all;
    // One more than the rows held, for the value push() adds right after converting.
    all.reserve(size_t(rows) + 1);
    for (int r = 0; r < rows; ++r)
        all.push_back(at(r));
    kind = Variants;
    variants = std::move(all);
    nulls = {};
    ints = {};
    doubles = {};
    dates = {};
    dateTimes = {};
    text = QString();
    ends = {};
}

void GridStore::reset(const QVector<QMetaType> &types)
{
    m_types = types;
    m_segments.clear();
    m_rows = 0;
}

GridStore::Segment &GridStore::lastSegment()
{
    // The first segment is made on demand from m_types. After append() the last segment is one
    // taken over, and new rows continue in it.
    if (m_segments.empty()) {
        Segment segment;
        segment.first = m_rows;
        segment.columns.resize(size_t(m_types.size()));
        for (qsizetype i = 0; i < m_types.size(); ++i) {
            segment.columns[size_t(i)].type = m_types[i];
            segment.columns[size_t(i)].kind = Column::kindFor(m_types[i]);
        }
        m_segments.push_back(std::move(segment));
    }
    return m_segments.back();
}

const GridStore::Segment &GridStore::segmentOf(int row) const
{
    if (m_segments.size() == 1)
        return m_segments.front();
    // Finds the first segment that starts after the row and steps back one. With starts 0, 100 and
    // 250, row 120 finds 250 and so gets the segment at 100. Where an empty segment shares its
    // start with the next, the later one is chosen, which holds the row.
    const auto after = std::upper_bound(m_segments.begin(), m_segments.end(), row,
                                        [](int r, const Segment &s) { return r < s.first; });
    return *(after - 1);
}

void GridStore::reserve(int rows, int textChars)
{
    // The capacity counts from the start of the last segment, not from the rows already in it.
    for (Column &c : lastSegment().columns) {
        switch (c.kind) {
        case Column::Ints: c.ints.reserve(size_t(rows)); break;
        case Column::Doubles: c.doubles.reserve(size_t(rows)); break;
        case Column::Dates: c.dates.reserve(size_t(rows)); break;
        case Column::DateTimes: c.dateTimes.reserve(size_t(rows)); break;
        case Column::Texts:
            c.ends.reserve(size_t(rows));
            c.text.reserve(qsizetype(rows) * textChars);
            break;
        case Column::Variants: c.variants.reserve(size_t(rows)); break;
        }
        if (c.kind != Column::Variants)
            c.nulls.reserve(size_t(rows));
    }
}

void GridStore::appendRow(const QVariant *values)
{
    Segment &segment = lastSegment();
    // Reads one value per field, so the array must hold at least fieldCount() of them.
    for (Column &c : segment.columns)
        c.push(*values++);
    ++segment.rows;
    ++m_rows;
}

void GridStore::append(GridStore &&other)
{
    // Only the number of fields is compared; each segment brings its own column types. On a
    // mismatch both stores stay as they are.
    if (other.fieldCount() != fieldCount())
        return;
    for (Segment &segment : other.m_segments) {
        if (segment.rows == 0)
            continue;
        // Renumbered to follow the rows here, which keeps the starts ascending for the search in
        // segmentOf().
        segment.first = m_rows;
        m_rows += segment.rows;
        m_segments.push_back(std::move(segment));
    }
    // The segments left behind are moved-from; the other store ends up empty but keeps its fields
    // and can be filled again.
    other.reset(other.m_types);
}

QVariant GridStore::value(int row, int field) const
{
    if (row < 0 || row >= m_rows || field < 0 || field >= fieldCount())
        return {};
    const Segment &s = segmentOf(row);
    return s.columns[size_t(field)].at(row - s.first);
}

bool GridStore::isNull(int row, int field) const
{
    if (row < 0 || row >= m_rows || field < 0 || field >= fieldCount())
        return true;
    const Segment &s = segmentOf(row);
    const Column &c = s.columns[size_t(field)];
    const size_t at = size_t(row - s.first);
    return c.kind == Column::Variants ? c.variants[at].isNull() : bool(c.nulls[at]);
}

double GridStore::number(int row, int field) const
{
    if (isNull(row, field))
        return 0;
    const Segment &s = segmentOf(row);
    const Column &c = s.columns[size_t(field)];
    const size_t at = size_t(row - s.first);
    switch (c.kind) {
    case Column::Ints:
        // A qulonglong above the signed range is held as a negative number, so it is read as
        // unsigned again before it becomes a double.
        return c.type.id() == QMetaType::ULongLong ? double(quint64(c.ints[at])) : double(c.ints[at]);
    case Column::Doubles:
        return c.doubles[at];
    default:
        return c.at(int(at)).toDouble();
    }
}

void GridStore::setValue(int row, int field, const QVariant &value)
{
    if (row < 0 || row >= m_rows || field < 0 || field >= fieldCount())
        return;
    // The const_cast is sound because this method is not const, so the segment belongs to a
    // modifiable store.
    Segment &s = const_cast<Segment &>(segmentOf(row));
    Column &c = s.columns[size_t(field)];
    // Edited grids are small: the column keeps QVariants once a cell of it is changed.
    if (c.kind != Column::Variants)
        c.toVariants(s.rows);
    c.variants[size_t(row - s.first)] = value;
}

void GridStore::reorder(const QVector<int> &order)
{
    GridStore sorted;
    sorted.reset(m_types);
    QVector<QVariant> row(fieldCount());
    // Builds a second store through value(), so both copies exist until the end and the result is
    // one segment. A row missing from the order is dropped, and one listed twice appears twice.
    for (int r : order) {
        for (int f = 0; f < fieldCount(); ++f)
            row[f] = value(r, f);
        sorted.appendRow(row);
    }
    *this = std::move(sorted);
}
