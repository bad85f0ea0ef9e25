#include "frame/GridStore.h"

namespace {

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
    if (kind != Variants && value.metaType() != type)
        toVariants(int(nulls.size())); // a value of another type: this column keeps QVariants from now on
    if (kind == Variants) {
        variants.push_back(value);
        return;
    }
    const bool null = value.isNull();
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
        const qsizetype from = row > 0 ? ends[size_t(row) - 1] : 0;
        return QString(text.constData() + from, ends[size_t(row)] - from);
    }
    case Variants:
        break;
    }
    return {};
}

void GridStore::Column::toVariants(int rows)
{
    std::vector<QVariant> all;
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
    m_columns.clear();
    m_columns.resize(size_t(types.size()));
    for (qsizetype i = 0; i < types.size(); ++i) {
        m_columns[size_t(i)].type = types[i];
        m_columns[size_t(i)].kind = Column::kindFor(types[i]);
    }
    m_rows = 0;
}

void GridStore::reserve(int rows, int textChars)
{
    for (Column &c : m_columns) {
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
    for (Column &c : m_columns)
        c.push(*values++);
    ++m_rows;
}

void GridStore::append(GridStore &&other)
{
    if (other.m_columns.size() != m_columns.size())
        return;
    if (m_rows == 0) {
        *this = std::move(other);
        return;
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Column &c = m_columns[i];
        Column &o = other.m_columns[i];
        if (c.kind != o.kind) {
            c.toVariants(m_rows);
            o.toVariants(other.m_rows);
        }
        const auto move = [](auto &to, auto &from) {
            to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        };
        move(c.variants, o.variants);
        c.nulls.insert(c.nulls.end(), o.nulls.begin(), o.nulls.end());
        move(c.ints, o.ints);
        move(c.doubles, o.doubles);
        move(c.dates, o.dates);
        move(c.dateTimes, o.dateTimes);
        const qsizetype shift = c.text.size();
        c.text += o.text;
        c.ends.reserve(c.ends.size() + o.ends.size());
        for (qsizetype end : o.ends)
            c.ends.push_back(end + shift);
    }
    m_rows += other.m_rows;
    other.reset({});
}

QVariant GridStore::value(int row, int field) const
{
    if (row < 0 || row >= m_rows || field < 0 || field >= fieldCount())
        return {};
    return m_columns[size_t(field)].at(row);
}

bool GridStore::isNull(int row, int field) const
{
    if (row < 0 || row >= m_rows || field < 0 || field >= fieldCount())
        return true;
    const Column &c = m_columns[size_t(field)];
    return c.kind == Column::Variants ? c.variants[size_t(row)].isNull() : bool(c.nulls[size_t(row)]);
}

double GridStore::number(int row, int field) const
{
    if (isNull(row, field))
        return 0;
    const Column &c = m_columns[size_t(field)];
    switch (c.kind) {
    case Column::Ints:
        return c.type.id() == QMetaType::ULongLong ? double(quint64(c.ints[size_t(row)])) : double(c.ints[size_t(row)]);
    case Column::Doubles:
        return c.doubles[size_t(row)];
    default:
        return c.at(row).toDouble();
    }
}

void GridStore::setValue(int row, int field, const QVariant &value)
{
    if (row < 0 || row >= m_rows || field < 0 || field >= fieldCount())
        return;
    Column &c = m_columns[size_t(field)];
    // Edited grids are small: the column keeps QVariants once a cell of it is changed.
    if (c.kind != Column::Variants)
        c.toVariants(m_rows);
    c.variants[size_t(row)] = value;
}

void GridStore::reorder(const QVector<int> &order)
{
    for (Column &c : m_columns) {
        Column sorted;
        sorted.type = c.type;
        sorted.kind = c.kind;
        for (int r : order)
            sorted.push(c.at(r));
        c = std::move(sorted);
    }
}

qint64 GridStore::bytes() const
{
    qint64 n = 0;
    for (const Column &c : m_columns)
        n += qint64(c.nulls.size() / 8 + c.ints.size() * sizeof(qint64) + c.doubles.size() * sizeof(double)
                    + c.dates.size() * sizeof(QDate) + c.dateTimes.size() * sizeof(QDateTime) + c.ends.size() * sizeof(qsizetype)
                    + c.variants.size() * sizeof(QVariant))
            + c.text.size() * 2;
    return n;
}
