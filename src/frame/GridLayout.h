#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

// The column layout of a grid as the workstation remembers it (setting/<layout name>.ini): order,
// widths, visibility and, for banded grids, the band of each column and its place in the band.
namespace GridLayout {

struct Column
{
    QString name;        // component name of the column
    QString caption;
    int width = -1;
    bool visible = true; // shown by the user
    bool allowed = true; // DEF_VSB: may be shown at all (design visibility when the file was written)
    int band = -1;       // banded grids: the column's band
};

// Writes the columns in their visual order (for banded grids grouped by band, bands in order).
void write(IniFile &ini, const QList<Column> &columns, int bandCount);

// Reads the layout. Returns the columns in the stored order, with the stored widths and
// visibility; nothing when the file cannot be read as a layout or names a column that is not in
// `known` (the grid then writes the file again from its design).
std::optional<QList<Column>> read(const IniFile &ini, const QList<Column> &known, int bandCount);

} // namespace GridLayout
