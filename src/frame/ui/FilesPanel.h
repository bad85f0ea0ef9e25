#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class DataGrid;
class QComboBox;
class QPushButton;

// The attached files of a card (a customer, a supplier, a site, a staff member): the list of its
// rows in cari_dosya with "Dosya Ekle", "Dosya Sil" and "Dosya Göster" (a double click shows too).
//   - adding needs the write right of the card's screen; a card not saved yet is saved first when
//     the card's own question is answered Yes (ensureSaved);
//   - deleting needs the delete right and asks "Aktif Dosyayı silmek istiyor musunuz?";
//   - showing needs the view right and opens the file with DocumentOpener (never a program).
class FilesPanel : public QWidget
{
    Q_OBJECT
public:
    // fileKind: cari_dosya.DosyaTipi; ownerKind: Documents::OwnerKind of the write-back question.
    FilesPanel(int screen, int fileKind, int ownerKind, QWidget *parent = nullptr);

    // The card the files belong to (0 while it is not saved); the list is read again.
    void setOwner(int customerId, int siteId, int staffId, const QString &ownerName);
    // Cards whose files come in several kinds (a site's reports, log book, contract...): the list
    // shows every kind with its name, and the kind chosen in cmbDosyaTipi is the one "Dosya Ekle"
    // stores. The first kind is chosen at first.
    void setKinds(const QList<QPair<int, QString>> &kinds);
    // Asked before a file is added to a card that is not saved: saves it (asking the user) and
    // returns true when the card now has an id (setOwner has been called).
    void setEnsureSaved(std::function<bool()> ensureSaved) { m_ensureSaved = std::move(ensureSaved); }
    // The picker of "Dosya Ekle" (tests give a path without a dialog); empty: nothing is added.
    void setPicker(std::function<QString()> picker) { m_picker = std::move(picker); }

    void reload(int selectId = 0);
    bool hasOwner() const;
    int currentFileId() const;

    DataGrid *grdDosya = nullptr;
    QComboBox *cmbDosyaTipi = nullptr; // shown only for several kinds
    QPushButton *btnDosyaEkle = nullptr;
    QPushButton *btnDosyaSil = nullptr;
    QPushButton *btnDosyaGoster = nullptr;

private:
    void add();
    void remove();
    void showFile();

    int m_screen;
    int m_fileKind;
    QList<QPair<int, QString>> m_kinds;
    int m_ownerKind;
    int m_customerId = 0;
    int m_siteId = 0;
    int m_staffId = 0;
    QString m_ownerName;
    std::function<bool()> m_ensureSaved;
    std::function<QString()> m_picker;
};
