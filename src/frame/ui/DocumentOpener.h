#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QFileSystemWatcher;
class QTemporaryDir;
class QTimer;

// Opens attached files for viewing and editing, and writes changes back.
//
// The copy goes to a private temporary folder of this run (one sub-folder per row, so two rows with
// the same name never share a file) under a cleaned name, readable by this user only, and is
// opened with the desktop's program for its kind; programs and scripts are never started. Editors
// on this platform usually hand the file to a running instance and return at once, so the end of
// an edit cannot be seen from a process: the copy is watched instead. When it has changed and then
// stayed unchanged for a short while (the user saved), the question is asked: Yes writes it over the
// row, No stores it as a new row of the same owner (further saves then go to that row), Cancel
// writes nothing. The owning list is refreshed only while its window still exists. Everything runs
// in the main thread. The copies are removed when the program ends.
class DocumentOpener : public QObject
{
    Q_OBJECT
public:
    static DocumentOpener &instance();
    ~DocumentOpener() override;

    using Refresh = std::function<void()>;

    // Writes the row's content to the private folder and opens it. owner is the window whose list
    // is refreshed after a write-back (refresh runs only while owner exists). False when the file
    // is of an executable kind or cannot be written or opened; the user has been told.
    bool open(int rowId, const QString &fileName, const QString &ownerName, int ownerKind, QObject *owner, Refresh refresh);

    // The copy of a row opened earlier (empty when none).
    QString copyOf(int rowId) const;
    // The run's private folder (created on first use).
    QString folder();

    // Quiet time after the last change before the question (ms).
    void setQuietTime(int ms) { m_quietMs = ms; }
    // Tests open nothing: the launcher receives the path.
    void setLauncher(std::function<bool(const QString &path)> launcher) { m_launcher = std::move(launcher); }
    // Removes the folder with every copy (also done at the end of the program).
    void removeCopies();

private:
    DocumentOpener();

    struct Watched
    {
        int rowId = 0;
        QString path;
        QString ownerName;
        int ownerKind = 1;
        QPointer<QObject> owner;
        Refresh refresh;
        QByteArray hash;     // of the content last written to or from the database
        QTimer *quiet = nullptr;
    };

    void fileTouched(const QString &path);
    void ask(const QString &path);
    static QByteArray hashOf(const QString &path, bool *ok = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
    QFileSystemWatcher *m_watcher;
    QHash<QString, Watched> m_watched; // by copy path
    std::function<bool(const QString &)> m_launcher;
    int m_quietMs = 2000;
    bool m_asking = false;
};
