/*
 * Shows the files of one card in a grid and adds, deletes and opens them through Documents and
 * DocumentOpener. setOwner stores the ids of the card and setKinds the possible file kinds; both
 * end in reload, which builds the list from that shared state. The buttons lead to add, remove and
 * showFile, which find their file through the id in the current grid row. After a change the list
 * is read again rather than patched, so the grid shows what the source returns.
 */
#include "frame/ui/FilesPanel.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Documents.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/DocumentOpener.h"
#include "frame/ui/Form.h"

namespace {
const QString IdField = QStringLiteral("DosyaId");
} // namespace

FilesPanel::FilesPanel(int screen, int fileKind, int ownerKind, QWidget *parent)
    : QWidget(parent)
    , m_screen(screen)
    , m_fileKind(fileKind)
    , m_ownerKind(ownerKind)
{
    setObjectName(QStringLiteral("pnlDosya"));
    grdDosya = new DataGrid(this);
    grdDosya->setObjectName(QStringLiteral("grdDosya"));
    // The id column is hidden but has to stay among the columns' fields: currentFileId, and
    // through it remove and showFile, read the id of the current row from it.
    grdDosya->setColumns({
        {IdField, QStringLiteral("Id"), QStringLiteral("colDosyaId"), false},
        {QStringLiteral("DosyaAdi"), QStringLiteral("Dosya Adı"), QStringLiteral("colDosyaAdi"), true, 320},
        {QStringLiteral("Tarih"), QStringLiteral("Tarih"), QStringLiteral("colDosyaTarih"), true, 140},
    });
    cmbDosyaTipi = new QComboBox;
    cmbDosyaTipi->setObjectName(QStringLiteral("cmbDosyaTipi"));
    cmbDosyaTipi->setVisible(false);
    btnDosyaEkle = Form::button(QStringLiteral("Dosya Ekle"), QStringLiteral("btnDosyaEkle"));
    btnDosyaSil = Form::button(QStringLiteral("Dosya Sil"), QStringLiteral("btnDosyaSil"));
    btnDosyaGoster = Form::button(QStringLiteral("Dosya Göster"), QStringLiteral("btnDosyaGoster"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(grdDosya, 1);
    root->addLayout(Form::buttonRow({cmbDosyaTipi, btnDosyaEkle, btnDosyaSil}, {btnDosyaGoster}));

    // The default picker returns an empty text when the user cancels, which add takes as "nothing
    // to add"; a picker given to setPicker has to keep to that.
    m_picker = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Ekle"));
    };
    Action::connect(btnDosyaEkle, &QPushButton::clicked, this, {m_screen, Rights::Write}, [this] { add(); });
    Action::connect(btnDosyaSil, &QPushButton::clicked, this, {m_screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnDosyaGoster, &QPushButton::clicked, this, {m_screen, Rights::View}, [this] { showFile(); });
    Action::connect(grdDosya, &DataGrid::rowActivated, this, {m_screen, Rights::View}, [this] { showFile(); });
}

// The ids and the name are stored before reload, because reload builds its source from them. With
// all three ids at 0 the list is emptied.
void FilesPanel::setOwner(int customerId, int siteId, int staffId, const QString &ownerName)
{
    m_customerId = customerId;
    m_siteId = siteId;
    m_staffId = staffId;
    m_ownerName = ownerName;
    reload();
}

// Replaces the kinds and reads the list again. With one kind the drop-down stays hidden and
// m_fileKind, set to that kind, serves both the list and add; with two or more, the list covers
// m_kinds and add takes the kind from the drop-down. An empty list of kinds leaves m_fileKind as
// it was.
void FilesPanel::setKinds(const QList<QPair<int, QString>> &kinds)
{
    m_kinds = kinds;
    cmbDosyaTipi->clear();
    // The name is the item's text and the kind its data; add reads the data back as the kind to
    // store.
    for (const auto &[kind, name] : kinds)
        cmbDosyaTipi->addItem(name, kind);
    cmbDosyaTipi->setVisible(kinds.size() > 1);
    if (!kinds.isEmpty())
        m_fileKind = kinds.first().first;
    grdDosya->setColumns({
        {IdField, QStringLiteral("Id"), QStringLiteral("colDosyaId"), false},
        {QStringLiteral("DosyaTuru"), QStringLiteral("Dosya Türü"), QStringLiteral("colDosyaTuru"), true, 150},
        {QStringLiteral("DosyaAdi"), QStringLiteral("Dosya Adı"), QStringLiteral("colDosyaAdi"), true, 320},
        {QStringLiteral("Tarih"), QStringLiteral("Tarih"), QStringLiteral("colDosyaTarih"), true, 140},
    });
    reload();
}

bool FilesPanel::hasOwner() const
{
    return m_customerId > 0 || m_siteId > 0 || m_staffId > 0;
}

// Reads the list again for the stored owner and kinds. selectId is the file to select afterwards;
// 0 asks for no selection.
void FilesPanel::reload(int selectId)
{
    // Without an owner no source is set: the grid gets its field names and no rows, so the files
    // of the card shown before do not stay on screen.
    if (!hasOwner()) {
        grdDosya->setRows({IdField, QStringLiteral("DosyaAdi"), QStringLiteral("Tarih")}, {});
        return;
    }
    grdDosya->setSource(m_kinds.size() > 1 ? Documents::listSource(m_kinds, m_customerId, m_siteId, m_staffId)
                                           : Documents::listSource(m_fileKind, m_customerId, m_siteId, m_staffId));
    grdDosya->reload();
    if (selectId)
        grdDosya->selectWhere(IdField, selectId);
}

int FilesPanel::currentFileId() const
{
    return grdDosya->currentValue(IdField).toInt();
}

// Saves the card first if it has no id, then picks a file, stores it and selects its new row. Each
// step that yields nothing ends the method before anything is stored.
void FilesPanel::add()
{
    if (!hasOwner() && !(m_ensureSaved && m_ensureSaved()))
        return;
    // The owner is tested again because m_ensureSaved only reports success; the ids themselves
    // arrive through setOwner, and without one of them the file would belong to no card.
    if (!hasOwner())
        return;
    const QString path = m_picker ? m_picker() : QString();
    if (path.isEmpty())
        return;
    // The number of kinds is tested besides isVisible because a widget also counts as not visible
    // while its window is hidden. With kinds 3 and 5 and the second one chosen, 5 is stored.
    const int kind = cmbDosyaTipi->isVisible() || m_kinds.size() > 1 ? cmbDosyaTipi->currentData().toInt() : m_fileKind;
    const int id = Documents::saveFile(*TDataModul::instance(), kind, m_customerId, m_siteId, m_staffId, path,
                                       QDateTime::currentDateTime());
    reload(id);
}

void FilesPanel::remove()
{
    const int id = currentFileId();
    // An id of 0 means there is no current file, so the user is not asked about deleting nothing.
    if (id == 0)
        return;
    if (Dialogs::messageBox(QStringLiteral("Aktif Dosyayı silmek istiyor musunuz?"), Dialogs::Question) != Dialogs::Yes)
        return;
    Documents::remove(*TDataModul::instance(), id);
    reload();
}

void FilesPanel::showFile()
{
    const int id = currentFileId();
    if (id == 0)
        return;
    const QString name = grdDosya->currentValue(QStringLiteral("DosyaAdi")).toString();
    // The id is captured by value, so the reload after the callback selects the file that was
    // opened, even if another row has become current meanwhile.
    DocumentOpener::instance().open(id, name, m_ownerName, m_ownerKind, this, [this, id] { reload(id); });
}
