/*
 * Turns a stored document into a watched copy on disk and carries edits back to the database.
 * open() writes the copy, records it in m_watched and starts the watch; both watcher signals lead
 * to fileTouched(), which restarts the copy's timer, and the timer leads to ask(), which compares
 * hashes and saves. The records are keyed by path and looked up again at each step, because a
 * message box runs the event loop and the table may have changed by the time it closes.
 */
#include "frame/ui/DocumentOpener.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Documents.h"
#include "frame/platform/FileSystem.h"

// The first call should come after the application object exists: the constructor takes its parent
// and the quit signal from it.
DocumentOpener &DocumentOpener::instance()
{
    // A child of the application: freed with it, which removes the copies.
    static DocumentOpener *opener = new DocumentOpener;
    return *opener;
}

DocumentOpener::DocumentOpener()
    : m_watcher(new QFileSystemWatcher(this))
{
    if (QCoreApplication::instance()) {
        setParent(QCoreApplication::instance());
        // Clears up while the application is still running. The destructor calls the same method
        // again, which then finds nothing left to do.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { removeCopies(); });
    }
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString &p) { fileTouched(p); });
    // Editors that save by writing a new file and renaming it show up as a change of the folder.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &dir) {
        // A change of the folder does not say which file it was, so each copy in it is treated as
        // touched; ask() drops those whose content is the same. fileTouched() adds and removes no
        // records, so the loop stays valid.
        for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it)
            if (QFileInfo(it.key()).absolutePath() == QDir(dir).absolutePath())
                fileTouched(it.key());
    });
    m_launcher = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

DocumentOpener::~DocumentOpener()
{
    removeCopies();
}

// An empty result means the folder could not be created. The failed object is kept, so later calls
// return empty too until removeCopies() resets it; after that a new folder is made.
QString DocumentOpener::folder()
{
    if (!m_dir) {
        // A folder of this run only, created with mode 0700 under a name nobody can predict.
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vinkoral-belge-XXXXXX"));
        m_dir->setAutoRemove(true);
    }
    return m_dir->isValid() ? m_dir->path() : QString();
}

// The timers and records go first, so no question can follow, then the watches, so that deleting
// the folder is not reported as a change. Resetting m_dir deletes the folder with its content.
void DocumentOpener::removeCopies()
{
    for (auto it = m_watched.begin(); it != m_watched.end(); ++it)
        delete it->quiet;
    m_watched.clear();
    const QStringList files = m_watcher->files() + m_watcher->directories();
    if (!files.isEmpty())
        m_watcher->removePaths(files);
    m_dir.reset();
}

// Searches by the record's row and not by the folder's name, as the two can differ: a copy opened
// from row 12 and stored as new row 40 is found under 40 and no longer under 12.
QString DocumentOpener::copyOf(int rowId) const
{
    for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it)
        if (it->rowId == rowId)
            return it.key();
    return QString();
}

// Reads the file through the hash object, not into memory at once. An empty file has a valid hash,
// so ok is what tells a failure to open.
QByteArray DocumentOpener::hashOf(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

bool DocumentOpener::open(int rowId, const QString &fileName, const QString &ownerName, int ownerKind, QObject *owner,
                          Refresh refresh)
{
    const QString name = Documents::safeFileName(fileName);
    // Refused before the content is fetched or anything is written.
    if (Documents::isExecutableKind(name)) {
        Dialogs::messageBox(QStringLiteral("Bu türdeki dosyalar güvenlik nedeniyle programdan açılmaz: ") + name, Dialogs::Warning);
        return false;
    }
    const QString base = folder();
    if (base.isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Geçici klasör oluşturulamadı."), Dialogs::Error);
        return false;
    }
    const QByteArray bytes = Documents::content(*TDataModul::instance(), rowId);
    const QString dir = base + QStringLiteral("/%1").arg(rowId);
    const QString path = dir + u'/' + name;
    // The cleaned name has no folder part; the path must still lie in the row's folder.
    if (QFileInfo(path).absolutePath() != QDir(dir).absolutePath())
        return false;
    FileSystem::ensureFolder(dir);
    if (!FileSystem::writeAtomically(path, bytes, true)) {
        Dialogs::messageBox(QStringLiteral("Dosya geçici klasöre yazılamadı: ") + path, Dialogs::Error);
        return false;
    }
    // Opening the same row and name again reuses its record and timer. The hash is taken from the
    // file just written, so a change signal caused by this write finds equal hashes and asks
    // nothing.
    Watched &w = m_watched[path];
    w.rowId = rowId;
    w.path = path;
    w.ownerName = ownerName;
    w.ownerKind = ownerKind;
    w.owner = owner;
    w.refresh = std::move(refresh);
    w.hash = hashOf(path);
    if (!w.quiet) {
        w.quiet = new QTimer(this);
        w.quiet->setSingleShot(true);
        // The timer keeps the path and not a reference to the record, since references into a
        // QHash do not survive its growth.
        connect(w.quiet, &QTimer::timeout, this, [this, path] { ask(path); });
    }
    if (!m_watcher->files().contains(path))
        m_watcher->addPath(path);
    if (!m_watcher->directories().contains(dir))
        m_watcher->addPath(dir);
    // If no program starts, the copy and its watch stay in place.
    if (!m_launcher(path)) {
        Dialogs::messageBox(QStringLiteral("Dosyayı açacak bir program bulunamadı: ") + name, Dialogs::Warning);
        return false;
    }
    return true;
}

// Each call starts the countdown afresh: with 2000 ms, changes at 0, 500 and 1500 ms lead to one
// question at 3500 ms.
void DocumentOpener::fileTouched(const QString &path)
{
    auto it = m_watched.find(path);
    if (it == m_watched.end())
        return;
    // A file replaced by its editor has to be watched again under the same name.
    if (QFileInfo::exists(path) && !m_watcher->files().contains(path))
        m_watcher->addPath(path);
    it->quiet->start(m_quietMs); // asked once the file has been quiet for a while
}

void DocumentOpener::ask(const QString &path)
{
    auto it = m_watched.find(path);
    if (it == m_watched.end())
        return;
    if (m_asking) { // one question at a time; this one comes after
        it->quiet->start(m_quietMs);
        return;
    }
    bool ok = false;
    const QByteArray hash = hashOf(path, &ok);
    if (!ok || hash == it->hash)
        return; // gone, or saved without a change
    // Other timers can fire while the message box is open; the flag makes them wait.
    m_asking = true;
    const int answer = Dialogs::yesNoCancel(QStringLiteral("Onay"),
                                            Documents::changedQuestion(it->ownerName, it->ownerKind, QFileInfo(path).fileName()));
    m_asking = false;
    it = m_watched.find(path);
    if (it == m_watched.end())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Read after the answer, so a save made while the question was open is included. The hash
    // stored further down is therefore taken from these bytes and not from the earlier reading.
    const QByteArray bytes = f.readAll();
    try {
        TDataModul &dm = *TDataModul::instance();
        if (answer == Dialogs::Yes) {
            Documents::overwrite(dm, it->rowId, bytes);
        } else if (answer == Dialogs::No) {
            it->rowId = Documents::saveAsNew(dm, it->rowId, bytes); // later saves go to the new row
        } else {
            it->hash = hash; // Cancel: this version is not asked about again
            return;
        }
        it->hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        // owner is a QPointer and turns null when the window is destroyed, so the callback is not
        // run for a window that is gone.
        if (it->owner && it->refresh)
            it->refresh();
    } catch (const DbError &e) {
        // A failed write leaves the row and the hash as they were, so the next save of the file
        // asks again.
        Dialogs::messageBox(QStringLiteral("Hata : Dosya kaydedilemedi. ") + e.message(), Dialogs::Error);
    }
}
