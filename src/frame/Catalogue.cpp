/*
 * Turns key=value files into two lookup lists, one for the chosen language and one for Turkish,
 * and answers text requests from the first, then the second. load() must run before texts are
 * asked for; it fills both lists, then derives the report resource path, the reading direction and
 * Qt's translator from them and from the language name. Lookups depend on keys being stored in
 * lower case, which both ways of filling the lists ensure. The remaining functions expand
 * placeholders, list the available languages and read the workstation's language choice.
 */
#include "frame/Catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "frame/IniFile.h"
#include "frame/platform/ProgramFolder.h"

// Built on first use and shared by catText() and catFormat(). Until load() or setLists() has run,
// both lists are empty and lookups give empty strings.
Catalogue &Catalogue::instance()
{
    static Catalogue c;
    return c;
}

// Reads the whole file and cuts each line at its first '='. "Save=A=B" gives key "save" with text
// "A=B". The key is trimmed, but the text keeps its spaces. ok is false only when the file cannot
// be opened, so an empty file gives an empty list with ok true.
QHash<QString, QString> Catalogue::readList(const QString &path, bool *ok)
{
    QHash<QString, QString> list;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *ok = false;
        return list;
    }
    *ok = true;
    QByteArray data = f.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QString text = QString::fromUtf8(data);
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Files with Windows line ends leave a '\r' after the split; without this it would stay at
        // the end of the text.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without '=' (-1), such as section headers and blanks, and lines that start
        // with it (0), which have no key.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString().toLower();
        if (!list.contains(key)) // the first line of a key counts
            list.insert(key, line.mid(eq + 1).toString());
    }
    return list;
}

QString Catalogue::languagesFolderOf(const QString &programFolder)
{
    // The folder path is joined directly, so programFolder must end with a slash. Only the
    // existence of the folder is tested, not whether it holds a catalogue.
    const QString root = programFolder + QLatin1String("languages/");
    return QDir(root).exists() ? root : ProgramFolder::installFolder() + QLatin1String("languages/");
}

void Catalogue::load(const QString &programFolder, const QString &language)
{
    const QString root = languagesFolderOf(programFolder);
    m_languagesFolder = root;

    bool ok = false;
    const QString turkish = root + QLatin1String("Turkish/Turkish.ini");
    const QString turkishInP = programFolder + QLatin1String("Turkish.ini");
    // Cleared first, so a repeated load cannot keep texts of an earlier one when the files are
    // gone.
    m_fallback.clear();
    if (QFile::exists(turkish)) {
        auto list = readList(turkish, &ok);
        if (ok)
            m_fallback = list;
    } else if (QFile::exists(turkishInP)) {
        auto list = readList(turkishInP, &ok);
        if (ok)
            m_fallback = list;
    }
    // Also reached when a Turkish file exists but cannot be opened or has no usable lines. In that
    // case P/Turkish.ini is not tried after languages/Turkish/Turkish.ini.
    if (m_fallback.isEmpty()) {
        // The copy built into the program: texts never go blank because a file is missing.
        auto list = readList(QStringLiteral(":/languages/Turkish/Turkish.ini"), &ok);
        if (ok)
            m_fallback = list;
    }

    // An empty language, or one without a readable file, leaves this list empty, and lookups then
    // come from the Turkish list.
    m_primary.clear();
    if (!language.isEmpty()) {
        auto list = readList(root + language + u'/' + language + QLatin1String(".ini"), &ok);
        if (ok)
            m_primary = list;
    }

    const QString frc = root + language + u'/' + language + QLatin1String(".frc");
    m_frcFile = (!language.isEmpty() && QFile::exists(frc)) ? frc : QString();
    // Goes through text(), so both lists must be filled by now. A language without an RTL key
    // takes the Turkish value.
    m_rtl = text(QStringLiteral("RTL")).trimmed() == QLatin1String("1");
    useQtTexts(language);
}

QLocale Catalogue::localeOf(const QString &language)
{
    // The catalogue folders carry the language's English name ("Turkish", "English").
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l)
        if (QLocale::languageToString(QLocale::Language(l)).compare(language, Qt::CaseInsensitive) == 0)
            return QLocale(QLocale::Language(l));
    return QLocale(QLocale::Turkish);
}

void Catalogue::useQtTexts(const QString &language)
{
    // Qt's own texts (file and print dialogs, standard buttons) in the catalogue's language, from
    // the translations the system's Qt installation carries.
    if (!QCoreApplication::instance())
        return;
    // Remembers the installed translator between calls, since it has no parent object to own it.
    // The old one is removed before the new one loads, so two languages are never stacked.
    static QTranslator *translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    auto *next = new QTranslator;
    const QLocale locale = localeOf(language.isEmpty() ? QStringLiteral("Turkish") : language);
    if (next->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(next);
        translator = next;
    } else {
        // With no Qt translation for the locale nothing is installed, and translator stays null
        // for the next call.
        delete next;
    }
}

// An empty primary text counts as missing and falls through to Turkish. A key unknown to both
// lists gives an empty string, not the key.
QString Catalogue::text(const QString &key) const
{
    const QString k = key.toLower();
    QString v = m_primary.value(k);
    if (v.isEmpty())
        v = m_fallback.value(k);
    // "#13" is the catalogue's line break; Qt breaks lines on '\n'.
    v.replace(QLatin1String("#13"), QLatin1String("\n"));
    return v;
}

QString Catalogue::format(const QString &key, std::initializer_list<QVariant> args) const
{
    // Line breaks are replaced in the pattern before the arguments go in, so "#13" inside an
    // argument stays as it is.
    return formatText(text(key), args);
}

// Keys are lowered here because text() looks them up in lower case. The report file, languages
// folder and Qt translator keep their values from the last load().
void Catalogue::setLists(const QHash<QString, QString> &primary, const QHash<QString, QString> &fallback)
{
    m_primary.clear();
    m_fallback.clear();
    for (auto it = primary.begin(); it != primary.end(); ++it)
        m_primary.insert(it.key().toLower(), it.value());
    for (auto it = fallback.begin(); it != fallback.end(); ++it)
        m_fallback.insert(it.key().toLower(), it.value());
    m_rtl = text(QStringLiteral("RTL")).trimmed() == QLatin1String("1");
}

// Works in one pass: "%s: %d%%" with "Toplam" and 12 gives "Toplam: 12%". Inserted text is not
// scanned again, so a '%' in an argument is harmless. Surplus arguments are ignored.
QString formatText(const QString &pattern, std::initializer_list<QVariant> args)
{
    QString out;
    out.reserve(pattern.size() + 32);
    auto arg = args.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A '%' as the last character has nothing to introduce and is copied as it stands.
        if (c != u'%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar n = pattern.at(i + 1);
        if (n == u'%') {
            out += u'%';
            ++i;
        } else if (n == u's' || n == u'd') {
            // When the arguments run out, the placeholder is still skipped and leaves nothing in
            // the output.
            if (arg != args.end()) {
                out += n == u'd' ? QString::number(arg->toLongLong()) : arg->toString();
                ++arg;
            }
            ++i;
        } else {
            // An unknown pair such as "%x" keeps its '%'; the letter is copied on the next turn.
            out += c;
        }
    }
    return out;
}

QList<CatalogueLanguage> catalogueLanguages(const QString &programFolder)
{
    QList<CatalogueLanguage> out;
    const QString root = Catalogue::languagesFolderOf(programFolder);
    for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        // A folder counts as a language only when it holds an .ini of its own name.
        if (!QFile::exists(root + name + u'/' + name + QLatin1String(".ini")))
            continue;
        CatalogueLanguage l;
        l.name = name;
        l.nativeName = name;
        for (int i = QLocale::AnyLanguage + 1; i <= QLocale::LastLanguage; ++i) {
            const auto language = QLocale::Language(i);
            if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const QLocale locale(language);
            // QLocale falls back to another locale when it has no data for a language. This check
            // keeps that locale's names out, leaving localeName empty and nativeName as the
            // folder's name.
            if (locale.language() == language) {
                l.localeName = locale.name();
                if (!locale.nativeLanguageName().isEmpty())
                    l.nativeName = locale.nativeLanguageName();
                l.territory = locale.nativeTerritoryName();
            }
            break;
        }
        out << l;
    }
    return out;
}

// Starts from the system locale, for example "Turkish" and "tr_TR", and passes these values as the
// defaults when reading language.ini. The two keys are read independently, so a file that sets one
// can leave the other at the system's value.
LanguageChoice LanguageChoice::read(const QString &programFolder)
{
    const QLocale sys = QLocale::system();
    LanguageChoice c;
    c.language = QLocale::languageToString(sys.language()).left(255);
    c.languageId = sys.name();
    IniFile ini;
    if (ini.load(programFolder + QLatin1String("language.ini"))) {
        c.language = ini.value(QStringLiteral("language"), QStringLiteral("language"), c.language);
        c.languageId = ini.value(QStringLiteral("language"), QStringLiteral("languageId"), c.languageId);
    }
    return c;
}
