#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A Windows-style INI document held in memory: sections and keys keep their order, lookups ignore
// letter case, values are plain text (no escaping, a comma is just a comma). It is the one INI reader
// and writer of the program: connection files, workstation settings, window positions and grid
// layouts all go through it, so every file behaves the same on every platform.
class IniFile
{
public:
    IniFile() = default;

    static IniFile fromBytes(const QByteArray &utf8);
    QByteArray toBytes() const;

    // Reads a file; a missing file gives an empty document and true, an unreadable one false.
    bool load(const QString &path);
    // Writes atomically (a half-written file never replaces a good one).
    bool save(const QString &path) const;
    // Same, readable by the owner only (files holding credentials).
    bool savePrivate(const QString &path) const;

    QString value(const QString &section, const QString &key, const QString &def = QString()) const;
    int intValue(const QString &section, const QString &key, int def = 0) const;
    bool boolValue(const QString &section, const QString &key, bool def = false) const;

    void setValue(const QString &section, const QString &key, const QString &value);
    void setInt(const QString &section, const QString &key, int value);
    void setBool(const QString &section, const QString &key, bool value);

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);
    bool isEmpty() const { return m_sections.isEmpty(); }

private:
    struct Entry { QString key; QString value; };
    struct Section { QString name; QList<Entry> entries; };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    Section &sectionFor(const QString &name);

    QList<Section> m_sections;
};
