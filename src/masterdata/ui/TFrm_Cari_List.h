#pragma once

#include <QString>

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The maintenance customers: filters, balances and last collections, the notes of the focused
// customer, bulk changes, the e-invoice registration check of the listed customers and the
// customer list report.
class TFrm_Cari_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Cari_List(QWidget *parent = nullptr);

    // The workstation file that remembers the chosen "Tesis Durumu" (in the settings folder).
    static QString settingsFile();

    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QLineEdit *txtCariKod = nullptr;
    QComboBox *cmbTesisDurum = nullptr;
    QComboBox *cmbOdemeDurum = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QLabel *lblTesisYok = nullptr;
    QLabel *lblTahsilatYok = nullptr;
    QPlainTextEdit *memNotlar = nullptr;
    QPushButton *btnNotKaydet = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnDiger = nullptr;
    QMenu *mnDiger = nullptr;
    QAction *mnTopluGuncelle = nullptr;
    QAction *mnEFaturaBul = nullptr;
    QLabel *lblSayac = nullptr;
    QPushButton *btnCariHareket = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    // Runs the list's query with the filters and remembers the chosen site state.
    void search(int selectId = 0);
    // Whether the e-invoice check is going through the list.
    bool isCheckingEInvoice() const { return m_checking; }

protected:
    // The remembered site state is read when the window is first shown, and the list filled.
    void prepareForShow() override;
    // While the e-invoice check runs, Esc and closing stop it first.
    void escapePressed() override;
    void done(int result) override;

private:
    void buildFilters();
    void buildList();
    void buildButtons();
    void connectActions();

    void openCard(int id);
    void remove();
    void bulkUpdate();
    void findEInvoiceUsers();
    void openLedger();

    // The notes box follows the focused row; a changed note is written before another row's is shown.
    void showNotes();
    void saveNotes();
    bool notesChanged() const;
    void updateButtons();

    int m_notesId = 0;       // the customer whose notes the box shows
    QString m_notesLoaded;   // the notes as they were shown
    bool m_checking = false; // the e-invoice check is running
    bool m_stopChecking = false;
};
