#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <initializer_list>

// The message catalogue: keys and texts from languages/<L>/<L>.ini, with the Turkish catalogue as
// fall-back for every key the chosen language leaves missing or empty. Keys ignore letter case;
// "#13" in a text is a line break.
class Catalogue
{
public:
    static Catalogue &instance();

    // Loads the primary list for the language and the Turkish fall-back. The languages folder is
    // P/languages, or the installation's languages folder when P has none; the Turkish fall-back is
    // languages/Turkish/Turkish.ini, else P/Turkish.ini, else the copy built into the program.
    // Missing or unreadable files are not reported. Qt's own texts (file and print dialogs) follow
    // the same language.
    void load(const QString &programFolder, const QString &language);
    // The locale of a catalogue language ("Turkish" -> tr); Turkish for an unknown name.
    static QLocale localeOf(const QString &language);

    QString text(const QString &key) const;
    // The text used as a format: %s and %d take the arguments in order, %% is a percent sign.
    QString format(const QString &key, std::initializer_list<QVariant> args) const;

    bool rightToLeft() const { return m_rtl; }
    // The language's report-engine resource file (L.frc), empty when there is none.
    QString reportResourceFile() const { return m_frcFile; }
    QString languagesFolder() const { return m_languagesFolder; }

    // The languages folder the catalogue is read from: P/languages, or the installation's languages
    // folder when P has none.
    static QString languagesFolderOf(const QString &programFolder);

    // Replaces the lists directly (tests, and windows that preview a language).
    void setLists(const QHash<QString, QString> &primary, const QHash<QString, QString> &fallback);

private:
    static QHash<QString, QString> readList(const QString &path, bool *ok);
    static void useQtTexts(const QString &language);

    QHash<QString, QString> m_primary;
    QHash<QString, QString> m_fallback;
    QString m_frcFile;
    QString m_languagesFolder;
    bool m_rtl = false;
};

// Format a text the way the catalogue does (%s, %d, %%); used for literal texts too.
QString formatText(const QString &pattern, std::initializer_list<QVariant> args);

// Short forms used everywhere.
inline QString catText(const QString &key) { return Catalogue::instance().text(key); }
inline QString catFormat(const QString &key, std::initializer_list<QVariant> args)
{
    return Catalogue::instance().format(key, args);
}

// A language the program has a catalogue for (languages/<name>/<name>.ini).
struct CatalogueLanguage
{
    QString name;       // the folder's name: the English name of the language ("Turkish")
    QString localeName; // the platform's locale of the language ("tr_TR"); empty when it knows none
    QString nativeName; // the language's own name for itself ("Türkçe"), else the folder's name
    QString territory;  // the locale's country in its own language ("Türkiye")
};

// The languages with a catalogue in the program's languages folder, in order of name.
QList<CatalogueLanguage> catalogueLanguages(const QString &programFolder);

// The language choice of the workstation: language.ini in P, falling back to the user's locale.
struct LanguageChoice
{
    QString language;   // English name of the language ("Turkish")
    QString languageId; // locale identifier handed to the interface library
    static LanguageChoice read(const QString &programFolder);
};
