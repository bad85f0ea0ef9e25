#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// SQL scripts as the program keeps them: statements separated by lines that read "GO". Each piece
// is sent to the server as one statement, so routine bodies may contain ";" freely.
namespace SqlScript {

// Splits at lines whose trimmed text is "GO" (any letter case); empty pieces are dropped.
QStringList split(const QString &script);

// Runs the pieces in order on the connection; stops at the first failing piece and throws
// DbError (the pieces before it stay done). Returns the number of pieces run.
int run(const QSqlDatabase &db, const QString &script);

} // namespace SqlScript
