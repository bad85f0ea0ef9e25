/*
 * Parses INI text into an ordered list of sections with their entries, answers lookups by linear
 * search and writes the list back as UTF-8. Both parsing and setting go through sectionFor(), so a
 * section name exists once, whatever its letter case, and an entry is added only when its key is
 * not there yet. The typed getters and setters convert to and from the plain text that value() and
 * setValue() handle. Changes stay in memory until save() or savePrivate() is called.
 */
#include "frame/IniFile.h"

#include "frame/platform/FileSystem.h"

#include <QFile>

IniFile IniFile::fromBytes(const QByteArray &utf8)
{
    IniFile ini;
    QByteArray data = utf8;
    // A UTF-8 byte order mark would otherwise stick to the first line and hide its section header.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QString text = QString::fromUtf8(data);
    Section *current = nullptr;
    const auto lines = QStringView(text).split(u'\n');
    for (QStringView raw : lines) {
        // Also removes the \r of Windows line ends, and with it blanks at the end of a value.
        QStringView line = raw.trimmed();
        // Comments and blank lines are not kept, so a file loaded and saved again loses its
        // comments.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A header that occurs again continues the first section of that name. The pointer is
            // into the list and is replaced at each header, so a list that grew leaves no stale
            // one in use.
            current = &ini.sectionFor(line.mid(1, line.size() - 2).toString());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Drops lines without a key, such as "=x", and entries before the first header.
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        // Blanks after the equals sign belong to the value: "a = b" gives the key "a" and the
        // value " b".
        const QString value = line.mid(eq + 1).toString();
        // The first occurrence of a key wins, as with the platform's own INI reader.
        bool seen = false;
        for (const Entry &e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) { seen = true; break; }
        if (!seen)
            current->entries.append({key, value});
    }
    return ini;
}

QByteArray IniFile::toBytes() const
{
    QString out;
    for (const Section &s : m_sections) {
        out += u'[' + s.name + QStringLiteral("]\n");
        for (const Entry &e : s.entries)
            out += e.key + u'=' + e.value + u'\n';
        out += u'\n';
    }
    return out.toUtf8();
}

bool IniFile::load(const QString &path)
{
    QFile f(path);
    if (!f.exists()) {
        // A missing file empties the document, while one that cannot be opened leaves the earlier
        // content in place.
        m_sections.clear();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *this = fromBytes(f.readAll());
    return true;
}

bool IniFile::save(const QString &path) const
{
    return FileSystem::writeAtomically(path, toBytes(), false);
}

bool IniFile::savePrivate(const QString &path) const
{
    return FileSystem::writeAtomically(path, toBytes(), true);
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    for (Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Creates the section at the end when it is missing. The reference points into m_sections and must
// not be kept while sections are added or removed.
IniFile::Section &IniFile::sectionFor(const QString &name)
{
    if (Section *s = findSection(name))
        return *s;
    m_sections.append({name, {}});
    return m_sections.last();
}

// The default stands for a missing section or key only; a key with an empty value returns the
// empty text.
QString IniFile::value(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.value;
    return def;
}

int IniFile::intValue(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const QString v = value(section, key).trimmed();
    int n = v.toInt(&ok);
    // Decimal is tried first and fails on the prefix, so "0x1F" is read here as 31. Text that is
    // neither, or a number too large for int, gives the default.
    if (!ok && v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    return ok ? n : def;
}

bool IniFile::boolValue(const QString &section, const QString &key, bool def) const
{
    const QString v = value(section, key).trimmed();
    if (v.isEmpty())
        return def;
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int n = v.toInt(&ok);
    // Any number but 0 is true, so "2" is true; other words, such as "yes", give the default.
    return ok ? n != 0 : def;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // A value is one line; line breaks would split it into a second, bogus key.
    QString clean = value;
    // Each break becomes one blank, so "\r\n" leaves two.
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    Section &s = sectionFor(section);
    for (Entry &e : s.entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            // The entry keeps its place and the spelling its key already had.
            e.value = clean;
            return;
        }
    s.entries.append({key, clean});
}

void IniFile::setInt(const QString &section, const QString &key, int value)
{
    setValue(section, key, QString::number(value));
}

void IniFile::setBool(const QString &section, const QString &key, bool value)
{
    // Written as digits, which boolValue() reads back through its number branch.
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

// Tells a key with an empty value from a missing one, which value() with its empty default cannot.
bool IniFile::hasKey(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            out << e.key;
    return out;
}

void IniFile::eraseSection(const QString &section)
{
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.removeAt(i);
            // One match is enough, as names are unique; returning at once also ends the loop over
            // the list just changed.
            return;
        }
}

// The section stays even when its last key goes, and is still written as a bare header.
void IniFile::deleteKey(const QString &section, const QString &key)
{
    if (Section *s = findSection(section))
        for (qsizetype i = 0; i < s->entries.size(); ++i)
            if (s->entries[i].key.compare(key, Qt::CaseInsensitive) == 0) {
                s->entries.removeAt(i);
                return;
            }
}
