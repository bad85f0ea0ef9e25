#pragma once

#include "frame/IniFile.h"

#include <QByteArray>
#include <QString>

// Scrambling of the connection settings files. Each byte is XOR-ed with the high byte of a 16-bit
// running key that is advanced from the plain byte, so one bad byte garbles the rest of the file.
// It hides the settings from a casual look; the real protection of the stored password is that the
// files are readable by their owner only.
namespace ConfigScrambler {
constexpr quint16 StartKey = 0x6C4E;
constexpr quint16 Multiplier = 0xA3B1;
constexpr quint16 Addend = 0x5D2F;

QByteArray scramble(const QByteArray &plain);
QByteArray unscramble(const QByteArray &scrambled);
} // namespace ConfigScrambler

// The connection settings file (mysql.config) and the profile file (hosts.config). The unscrambled
// working copy lives in memory only; it reaches the disk only scrambled, through DosyaKaydet.
// Order of use: create, read or change values, DosyaKaydet when something changed, destroy.
class TUnit_ConnectIni
{
public:
    static constexpr const char *MainSection = "###";

    explicit TUnit_ConnectIni(const QString &AConnFileName);

    // Scrambles the working copy into the given file, or into the file it was opened on.
    bool DosyaKaydet(const QString &AConnFileName = QString());

    QString Host() const;
    QString User() const;
    QString Pass() const;
    QString OnEk() const;
    int Port() const;
    int WebPort() const;
    // The account free reports run on (SELECT on the company databases only); empty when none.
    QString ReportUser() const;
    QString ReportPass() const;
    void setHost(const QString &v);
    void setUser(const QString &v);
    void setPass(const QString &v);
    void setOnEk(const QString &v);
    void setPort(int v);
    void setWebPort(int v);
    void setReportUser(const QString &v);
    void setReportPass(const QString &v);

    // True when the file existed but did not read as a settings file (damaged or empty); the
    // defaults are then in effect.
    bool unreadable() const { return m_unreadable; }

    // Name of the working copy (Unix time + "_###"); it names no file on disk.
    QString sFileName;
    QString sDefFileName;
    IniFile connFile;

private:
    bool m_unreadable = false;
};
