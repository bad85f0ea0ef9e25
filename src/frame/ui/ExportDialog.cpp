/*
 * Asks for a file name, runs the caller's writer on it and offers to open the result. The returned
 * path is empty after a cancel or a failed write; declining to open the file does not change it.
 */
#include "frame/ui/ExportDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include "frame/Dialogs.h"

namespace ExportDialog {

QString save(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter,
             const QStringList &suffixes, const Writer &write, const QString &openQuestion, const Opener &open)
{
    const QFileInfo start(suggested);
    // The suggestion may be a folder or a file path; for a file its parent folder is created.
    QDir().mkpath(start.isDir() ? suggested : start.absolutePath());
    QString path = QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    if (path.isEmpty())
        return {};
    bool known = false;
    for (const QString &s : suffixes)
        known = known || path.endsWith(s, Qt::CaseInsensitive);
    // With .xlsx first in the list "rapor" becomes "rapor.xlsx", while "rapor.XLS" is kept if .xls
    // is listed.
    if (!known && !suffixes.isEmpty())
        path += suffixes.first();
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = write(path, &error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        Dialogs::messageBox(QStringLiteral("Aktarım yapılamadı: ") + error, Dialogs::Warning);
        return {};
    }
    if (Dialogs::messageBox(openQuestion, Dialogs::Question, QStringLiteral("Bilgi")) == Dialogs::Yes) {
        if (open)
            open(path);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    return path;
}

} // namespace ExportDialog
