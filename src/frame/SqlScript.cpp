/*
 * Cuts a script into pieces at its GO lines and sends them one after another on the given
 * connection, each through a fresh Query. run leaves the filtering to split, so pieces with no
 * statement are neither sent nor counted.
 */
#include "frame/SqlScript.h"

#include "frame/Db.h"

namespace {
// A piece made only of comment lines would reach the server as an empty query.
bool hasStatement(const QString &piece)
{
    for (QStringView line : QStringView(piece).split(u'\n')) {
        line = line.trimmed();
        if (!line.isEmpty() && !line.startsWith(u"--") && !line.startsWith(u'#'))
            return true;
    }
    return false;
}
} // namespace

namespace SqlScript {

QStringList split(const QString &script)
{
    QStringList pieces;
    QString current;
    const auto lines = QStringView(script).split(u'\n');
    for (QStringView line : lines) {
        if (line.trimmed().compare(u"GO", Qt::CaseInsensitive) == 0) {
            if (hasStatement(current))
                pieces << current.trimmed();
            current.clear();
            continue;
        }
        current += line;
        current += u'\n';
    }
    // The last piece needs no closing GO, so a script without such a line comes back as one piece.
    if (hasStatement(current))
        pieces << current.trimmed();
    return pieces;
}

int run(const QSqlDatabase &db, const QString &script)
{
    int n = 0;
    for (const QString &piece : split(script)) {
        Query q(db);
        q.exec(piece);
        ++n;
    }
    return n;
}

} // namespace SqlScript
