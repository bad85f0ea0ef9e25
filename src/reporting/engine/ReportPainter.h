#pragma once

#include <QImage>

#include "reporting/engine/Renderer.h"

class QPainter;
class QPrinter;

namespace Report {

// Draws a rendered page from the painter's origin at `dotsPerMm` device dots per millimetre. Texts
// keep the layout the renderer measured on every device (screen, printer, PDF): the same lines,
// only scaled.
void paintPage(QPainter *painter, const RenderedPage &page, double dotsPerMm);

// The page as a picture at a resolution (dots per inch), white background.
QImage pageImage(const RenderedPage &page, double dpi);

// Prints pages `from`..`to` (1-based, 0 = all) on a printer set up by the caller.
bool print(const RenderedDocument &doc, QPrinter *printer, QString *error, int from = 0, int to = 0);

} // namespace Report
