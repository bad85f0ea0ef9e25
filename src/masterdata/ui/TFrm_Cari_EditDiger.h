#pragma once

#include "frame/ui/InputSnapshot.h"
#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class OverlayPanel;
class QLineEdit;
class QPushButton;

// The further phone numbers of a customer (label, number, notes): a list, and a small panel over
// it in which one number is added or changed.
class TFrm_Cari_EditDiger : public TFrm_Inherited
{
    Q_OBJECT
public:
    static inline const QString PendingQuestion =
        QStringLiteral("Kayıt işlemini tamamlanmamış! Değişiklikleri kaydetmek istermisiniz?");

    explicit TFrm_Cari_EditDiger(int customerId, QWidget *parent = nullptr);

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    OverlayPanel *pnlEdit = nullptr;
    QLineEdit *txtAciklama = nullptr;
    QLineEdit *txtTelefon = nullptr;
    QLineEdit *txtNotlar = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    // A number is being typed or changed and not saved yet.
    bool hasPendingEdit() const;

protected:
    void escapePressed() override;
    void done(int result) override;

private:
    void reload(int selectId = 0);
    void add();
    void edit();
    void save();
    void remove();
    void openPanel();

    int m_customerId;
    int m_editId = 0;
    InputSnapshot m_panelInputs;
};
