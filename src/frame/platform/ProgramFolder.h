#pragma once

#include <QString>
#include <QStringList>

// The program folder P and the folders under it. P holds every local file of the workstation
// (mysql.config, Ayarlar.ini, language.ini, setting/, yedek/, ...). It is, in this order: the folder
// given by --home, the folder in the environment variable VINKORAL_HOME, the executable's folder
// when it is writable, else the user's data folder. Paths end with a slash.
namespace ProgramFolder {

// Removes "--home DIR" / "--home=DIR" from the arguments (argv[0] excluded) and returns the folder
// chosen by the rule above; the remaining arguments are the program's own (the first of them is
// the "first command-line argument" of the start-up).
QString resolve(QStringList &arguments);

void set(const QString &folder);
QString path();              // P
QString settingsFolder();    // P/setting/
QString backupFolder();      // P/yedek/
QString qrCodeFolder();      // P/karekod/
QString exportFolder();      // P/export/
QString templateFolder();    // P/sablon/

// Folder of the executable; read-only installations keep the language catalogues there.
QString installFolder();

// Name of the executable without folder and extension ("vinkoral").
QString executableBaseName();

} // namespace ProgramFolder
