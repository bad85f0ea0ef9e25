#include "frame/TextHelpers.h"

#include <QDateTime>
#include <QFile>

namespace TextHelpers {

void appendLogLine(const QString &file, const QString &text)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
        + QStringLiteral(" : ") + text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    f.write(line.toUtf8() + '\n');
}

} // namespace TextHelpers
