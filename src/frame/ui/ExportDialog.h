#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Saving an export as a file the way every window of the program does it: the user chooses the
// file (starting at a suggested name in the export folder), the file is written under a wait
// cursor, a failure says why, and success offers to open the file.
namespace ExportDialog {

using Writer = std::function<bool(const QString &path, QString *error)>;
using Opener = std::function<void(const QString &path)>;

inline const QString ExcelQuestion = QStringLiteral("Aktarım işlemi tamamlandı. Excel Dosyası Açılsın mı ?");

// `suffixes`: the endings the file may have; the first is added to a name that has none of them.
// `open`: how the file is opened on Yes (default: the desktop's program for it).
// Returns the path written, or an empty text when the user cancelled or writing failed.
QString save(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter,
             const QStringList &suffixes, const Writer &write, const QString &openQuestion = ExcelQuestion,
             const Opener &open = {});

} // namespace ExportDialog
