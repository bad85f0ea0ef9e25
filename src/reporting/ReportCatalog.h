#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "frame/GridQuery.h"

class DbError;
class TDataModul;

// The report templates of the central database (raporlar: any number of named templates per
// report type) and the report heading settings with the base template (raporayar, one row).
namespace ReportCatalog {

struct Entry
{
    int id = 0;
    QString name;
    int type = 0;
    QString text;   // the template; empty for a template never designed
};

struct Heading
{
    bool exists = false;       // a raporayar row was found
    bool logoOn = true;
    QByteArray logo;           // extension, "|", the picture file's bytes
    bool addressOn = true;
    QString address;
    QString baseTemplate;

    QString logoExtension() const;   // ".jpg" when none is stored
    QByteArray logoBytes() const;
    void setLogo(const QString &extension, const QByteArray &bytes);  // empty bytes clear it
};

ListQuery listSource(TDataModul &dm, int type);
QList<Entry> list(TDataModul &dm, int type);
std::optional<Entry> load(TDataModul &dm, int id);

// Another entry (id other than exceptId) of the type has the name, compared as the server compares
// (case and trailing blanks do not count); the table's unique key refuses the same names.
bool nameTaken(TDataModul &dm, int type, const QString &name, int exceptId);
// The server refused a write because the type already has an entry of that name (another
// workstation was first).
bool isNameTaken(const DbError &error);

// Inserts an empty template; returns its id.
int add(TDataModul &dm, const QString &name, int type);
void rename(TDataModul &dm, int id, const QString &name, int type);
// A new entry with the name given and the text and type of `id`; returns the new id.
int copy(TDataModul &dm, int id, const QString &newName);
void remove(TDataModul &dm, int id);
void saveText(TDataModul &dm, int id, const QString &text);

// Forms that print without choosing (invoice 15, dispatch note 16): the first template of the
// type, created as "Fatura" / "İrsaliye" with an empty text when the type has none.
int defaultEntry(TDataModul &dm, int type);

Heading heading(TDataModul &dm);
// Inserts or updates the one row.
void saveHeading(TDataModul &dm, const Heading &h);
void saveBaseTemplate(TDataModul &dm, const QString &text);

// The e-mail address (YEPosta) of the customer a report is mailed to; empty for 0 or when unknown.
QString customerAddress(TDataModul &dm, int customerId);

// The printer last used for a report type ("YaziciAyar.ini" in the program folder).
QString storedPrinter(const QString &programFolder, int type);
void storePrinter(const QString &programFolder, int type, const QString &printer);

} // namespace ReportCatalog
