#pragma once

#include <QString>

#include "reporting/engine/Renderer.h"

// Saving a rendered report as a file. The spreadsheet and word-processor files put the texts of
// each printed line into rows and their positions into columns, so the numbers stay usable;
// repeated page headers and footers are left out after the first page.
namespace Report::Export {

enum class Format { Pdf, Xlsx, Odt };

bool toPdf(const RenderedDocument &doc, const QString &path, QString *error = nullptr);
bool toXlsx(const RenderedDocument &doc, const QString &path, QString *error = nullptr);
bool toOdt(const RenderedDocument &doc, const QString &path, QString *error = nullptr);
bool save(Format format, const RenderedDocument &doc, const QString &path, QString *error = nullptr);

QString extension(Format format);     // "pdf"
QString filter(Format format);        // "PDF Dosyası (*.pdf)"

// The lines of a document as the table exports see them: rows of (column, item) pairs.
struct Cell
{
    int column;
    const RenderedItem *item;
};
struct Table
{
    QList<double> columns;          // left edges, mm
    QList<QList<Cell>> rows;
};
Table tableOf(const RenderedDocument &doc);

} // namespace Report::Export
