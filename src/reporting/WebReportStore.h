#pragma once

#include <QString>

#include "frame/GridQuery.h"

class TDataModul;

// The web reports of a company (tool_serbestrapor_php): pages of the web gateway that the firm
// has listed under a name. Tip "E" shows a report inside the program, anything else in the
// default browser.
namespace WebReportStore {

struct Report
{
    int id = 0;
    QString name;        // RaporAdi
    QString description; // RaporAck
    QString phpName;     // PHPAdi: the page folder on the web gateway
    QString type;        // Tip

    bool shownInside() const { return type.trimmed() == QLatin1String("E"); }
};

// RaporId, RaporAdi, RaporAck, PHPAdi, Tip and the shown text of the type (Gosterim), the names
// and descriptions that contain the given texts (empty: any).
ListQuery listSource(const QString &name, const QString &description);
// Inserts (id 0) or updates a report; returns its id. Throws DbError.
int save(TDataModul &dm, const Report &report);
void remove(TDataModul &dm, int id);

} // namespace WebReportStore
