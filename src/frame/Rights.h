#pragma once

#include <QList>
#include <QString>

class TDataModul;

// The screen rights of the logged-in user, loaded once per login and read by every action.
namespace Rights {

enum Kind { View = 0, Write = 1, Delete = 2, Report = 3 };

struct Screen
{
    int number = 0;
    QString name;
    bool view = false;
    bool write = false;
    bool remove = false;
    bool report = false;
};

// Every screen of kullaniciekran in EkranNo order with the user's kullaniciyetki row (no row: no
// right of any kind). Throws DbError.
QList<Screen> read(TDataModul &dm, int userId);
// Replaces the loaded rights with the user's. The previous rights are gone before the reading
// starts: when it fails (DbError), no right is loaded at all.
void load(TDataModul &dm, int userId);
// Replaces the loaded rights directly (tests, and clearing at logout).
void set(const QList<Screen> &screens);
const QList<Screen> &loaded();

// Whether the user holds the right; unless silent, tells the user what is missing.
bool check(int screen, int kind, bool silent = false);

// The refusal texts.
QString unknownScreenText();
QString missingRightText(const QString &screenName, int kind);

} // namespace Rights
