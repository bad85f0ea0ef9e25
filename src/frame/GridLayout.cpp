/*
 * Stores a grid's column layout in an ini file and rebuilds it against the columns of the present
 * design. The COUNT section says how many names to expect, the ORDER section (or one BAND_ORDER_
 * section per band) lists them, and each column has a section under its own name. read() walks the
 * same structure that write() lays down, so keys and numbering must change in both together. A
 * plain layout and a banded one are not interchangeable.
 */
#include "frame/GridLayout.h"

#include "frame/IniFile.h"

namespace GridLayout {

namespace {
const QString kCount = QStringLiteral("COUNT");

// The result points into the list passed in, so it holds only while that list is unchanged.
const Column *find(const QList<Column> &list, const QString &name)
{
    for (const Column &c : list)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// INDEX counts through the whole grid, POSITION within one band. With two columns in band 0, the
// first column of band 1 gets INDEX 2 and POSITION 0.
void writeColumn(IniFile &ini, const Column &c, int index, int position)
{
    ini.setInt(c.name, QStringLiteral("INDEX"), index);
    if (c.band >= 0) {
        ini.setInt(c.name, QStringLiteral("POSITION"), position);
        ini.setInt(c.name, QStringLiteral("BANT_IDX"), c.band);
    }
    ini.setValue(c.name, QStringLiteral("CAPTION"), c.caption);
    ini.setInt(c.name, QStringLiteral("WIDTH"), c.width);
    ini.setBool(c.name, QStringLiteral("VISIBLE"), c.visible);
    ini.setBool(c.name, QStringLiteral("DEF_VSB"), c.allowed);
}
} // namespace

void write(IniFile &ini, const QList<Column> &columns, int bandCount)
{
    // Start from a clean file: sections of columns that are gone must not linger.
    ini = IniFile();
    if (bandCount < 1) {
        ini.setInt(kCount, QStringLiteral("COLCOUNT"), int(columns.size()));
        for (int i = 0; i < columns.size(); ++i) {
            ini.setValue(QStringLiteral("ORDER"), QStringLiteral("INDEX%1").arg(i), columns[i].name);
            writeColumn(ini, columns[i], i, -1);
        }
        return;
    }
    ini.setInt(kCount, QStringLiteral("BANDCOUNT"), bandCount);
    int index = 0;
    for (int b = 0; b < bandCount; ++b) {
        int j = 0;
        // A column whose band lies outside 0 to bandCount - 1 is not written; read() later appends
        // it from the design.
        for (const Column &c : columns) {
            if (c.band != b)
                continue;
            ini.setValue(QStringLiteral("BAND_ORDER_%1").arg(b), QStringLiteral("INDEX%1").arg(j), c.name);
            writeColumn(ini, c, index++, j);
            ++j;
        }
        ini.setInt(kCount, QStringLiteral("BANDCOL%1").arg(b), j);
    }
}

std::optional<QList<Column>> read(const IniFile &ini, const QList<Column> &known, int bandCount)
{
    if (!ini.hasSection(kCount))
        return std::nullopt;
    QList<Column> out;
    const auto take = [&](const QString &name, int band) -> bool {
        const Column *k = find(known, name);
        if (!k || find(out, name))
            return false; // a column that no longer exists, or named twice
        // Starts from the designed column, so the caption and the spelling of the name come from
        // the design, not from the file. A missing width becomes -1.
        Column c = *k;
        c.width = ini.intValue(c.name, QStringLiteral("WIDTH"), -1);
        c.visible = ini.boolValue(c.name, QStringLiteral("VISIBLE"), true);
        c.allowed = ini.boolValue(c.name, QStringLiteral("DEF_VSB"), k->allowed);
        c.band = band;
        out << c;
        return true;
    };
    const int storedBands = ini.intValue(kCount, QStringLiteral("BANDCOUNT"), 0);
    if ((storedBands >= 1) != (bandCount >= 1))
        return std::nullopt; // a plain file for a banded grid or the other way round
    if (bandCount < 1) {
        bool ok = false;
        const int count = ini.value(kCount, QStringLiteral("COLCOUNT")).toInt(&ok);
        if (!ok || count < 0)
            return std::nullopt;
        for (int i = 0; i < count; ++i) {
            // A missing order entry falls back to the designed column at that place; past the end
            // of `known` the name is empty.
            const QString name = ini.value(QStringLiteral("ORDER"), QStringLiteral("INDEX%1").arg(i), known.value(i).name);
            if (!take(name, -1))
                return std::nullopt;
        }
    } else {
        if (storedBands != bandCount)
            return std::nullopt;
        for (int b = 0; b < bandCount; ++b) {
            bool ok = false;
            const int count = ini.value(kCount, QStringLiteral("BANDCOL%1").arg(b)).toInt(&ok);
            if (!ok || count < 0)
                return std::nullopt;
            for (int j = 0; j < count; ++j) {
                const QString name = ini.value(QStringLiteral("BAND_ORDER_%1").arg(b), QStringLiteral("INDEX%1").arg(j));
                const Column *k = find(known, name);
                // A column that the design has moved to another band makes the whole file
                // unusable, not just this entry.
                if (!k || k->band != b || !take(name, b))
                    return std::nullopt;
            }
        }
    }
    // Columns added to the design since the file was written keep their designed state, at the end.
    for (const Column &k : known)
        if (!find(out, k.name))
            out << k;
    // With A, B, C designed and a file naming C and A, the result is C, A, B.
    return out;
}

} // namespace GridLayout
