/*
 * Signs a small shell script with a freshly made key inside a temporary installation folder and
 * asks CodeSignature::verifyProgram for its verdict. Each data row names the one thing to spoil,
 * and a single test body prepares the program, its signature file and the installed key before
 * asking. The verdict is an optional text: no value means the program is accepted, a value is the
 * reason for refusing it.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/evp.h>

#include "frame/CodeSignature.h"
#include "frame/platform/ProgramFolder.h"
#include "support/Signing.h"
#include "support/TestRegistry.h"

// Programs from outside run only with a signature that verifies against the installation's key.
class TestCodeSignature : public QObject
{
    Q_OBJECT
private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // QVERIFY in a helper returns from the helper alone, so after a failed open the test is
        // marked failed but its caller carries on.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void signatureDecides_data()
    {
        QTest::addColumn<int>("keyType");
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<bool>("accepted");
        for (const auto &[type, name] : {std::pair{EVP_PKEY_ED25519, "Ed25519"}, std::pair{EVP_PKEY_RSA, "RSA"}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 signed").arg(QLatin1String(name)))) << type << QString() << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 program changed").arg(QLatin1String(name))))
                << type << QStringLiteral("program") << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 other key").arg(QLatin1String(name))))
                << type << QStringLiteral("key") << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 signature cut").arg(QLatin1String(name))))
                << type << QStringLiteral("signature") << false;
        }
        QTest::newRow("no signature file") << int(EVP_PKEY_ED25519) << QStringLiteral("nosig") << false;
        QTest::newRow("no key set") << int(EVP_PKEY_ED25519) << QStringLiteral("nokey") << false;
        QTest::newRow("key file not a key") << int(EVP_PKEY_ED25519) << QStringLiteral("garbage") << false;
    }

    void signatureDecides()
    {
        QFETCH(int, keyType);
        QFETCH(QString, tamper);
        QFETCH(bool, accepted);
        QTemporaryDir home;
        // Each row has a new directory, so a key installed by an earlier row is not in this one.
        ProgramFolder::set(home.path());
        const QString program = home.path() + QStringLiteral("/destek");
        const QByteArray bytes = "#!/bin/sh\necho destek\n";
        const SigningKey key = SigningKey::make(keyType);
        // The signature below covers the unchanged bytes, so the appended line is content that was
        // not signed.
        write(program, tamper == QLatin1String("program") ? bytes + "rm -rf ~\n" : bytes);
        QByteArray signature = key.sign(bytes);
        if (tamper == QLatin1String("signature"))
            signature.chop(1);
        if (tamper != QLatin1String("nosig"))
            write(CodeSignature::signatureFile(program), signature);
        // The other key has the same type as the signing key, so the refusal comes from the key
        // itself and not from a mismatch of types.
        const QByteArray pem = tamper == QLatin1String("key") ? SigningKey::make(keyType).publicPem()
                             : tamper == QLatin1String("garbage") ? QByteArray("-----BEGIN PUBLIC KEY-----\nAAAA\n")
                                                                  : key.publicPem();
        if (tamper != QLatin1String("nokey"))
            installSigningKey(home.path(), pem);
        const std::optional<QString> why = CodeSignature::verifyProgram(program);
        QVERIFY2(why.has_value() != accepted, qPrintable(why.value_or(QStringLiteral("accepted"))));
    }
};

VK_TEST(TestCodeSignature)
#include "tst_CodeSignature.moc"
