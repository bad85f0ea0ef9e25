/*
 * Chooses the program's base folder and builds the paths below it. resolve() only works the folder
 * out; set() stores it in g_folder, and path() and the subfolder methods are of use only after
 * that, as they put their names behind the stored text.
 */
#include "frame/platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_folder;

QString withSlash(const QString &p)
{
    // cleanPath() strips a trailing slash except from the root "/", so the slash is added only
    // where it is missing.
    QString s = QDir::cleanPath(QDir(p).absolutePath());
    if (!s.endsWith(u'/'))
        s += u'/';
    return s;
}
} // namespace

namespace ProgramFolder {

QString resolve(QStringList &arguments)
{
    QString home;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--home") && i + 1 < arguments.size()) {
            home = arguments.at(i + 1);
            arguments.remove(i, 2);
            // Removal moves the next argument to position i, so stepping back keeps it from being
            // skipped. When the option is given twice, the last one counts.
            --i;
        } else if (a.startsWith(QLatin1String("--home="))) {
            home = a.mid(7);
            arguments.removeAt(i);
            --i;
        }
    }
    if (home.isEmpty())
        home = qEnvironmentVariable("VINKORAL_HOME");
    if (home.isEmpty()) {
        const QString exeDir = installFolder();
        if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable())
            home = exeDir;
    }
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return withSlash(home);
}

void set(const QString &folder) { g_folder = withSlash(folder); }
QString path() { return g_folder; }
QString settingsFolder() { return g_folder + QLatin1String("setting/"); }
QString backupFolder() { return g_folder + QLatin1String("yedek/"); }
QString qrCodeFolder() { return g_folder + QLatin1String("karekod/"); }
QString exportFolder() { return g_folder + QLatin1String("export/"); }
QString templateFolder() { return g_folder + QLatin1String("sablon/"); }

QString installFolder()
{
    const QString dir = QCoreApplication::applicationDirPath();
    // withSlash() would turn an empty path into the current folder.
    return dir.isEmpty() ? QString() : withSlash(dir);
}

QString executableBaseName()
{
    const QString file = QCoreApplication::applicationFilePath();
    const QString base = QFileInfo(file).completeBaseName();
    return base.isEmpty() ? QStringLiteral("vinkoral") : base;
}

} // namespace ProgramFolder
