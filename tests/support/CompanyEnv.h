#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

// A fresh company database, logged in with every right, and direct SQL for setting up and checking.
struct CompanyEnv
{
    TestDb::Fixture fx;
    ScriptedDialogs dialogs;

    CompanyEnv()
    {
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        Settings::load(fx.dm());
    }
    ~CompanyEnv() { Settings::setCurrent({}); }

    TDataModul &dm() { return fx.dm(); }

    // Runs a statement; the id it inserted.
    int exec(const QString &sql, const QVariantList &binds = {})
    {
        Query q = fx.dm().newCompanyQuery();
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBind(v);
        q.exec();
        return q.lastInsertId().toInt();
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        Query q = fx.dm().newCompanyQuery();
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBind(v);
        return q.exec().scalar();
    }
};
