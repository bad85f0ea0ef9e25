#pragma once

#include "frame/ui/TFrm_Inherited.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Giriş": the company, user name and password; on success the session holds the login and the
// connections point at the company database.
class TFrm_Tool_Giris : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tool_Giris(QWidget *parent = nullptr);

    QComboBox *cmbSirket = nullptr;
    QLineEdit *txtKullaniciAdi = nullptr;
    QLineEdit *txtSifre = nullptr;
    QCheckBox *chkHatirla = nullptr;
    QPushButton *btnGiris = nullptr;
    QPushButton *btnKapat = nullptr;
    QPushButton *btnAnaMakina = nullptr;

    bool isFrameWindow() const override { return true; }

    // Fills the company list from the central database and applies the remembered values.
    void fillCompanies();

protected:
    bool wantsInfoSuffix() const override { return false; }
    bool enterMovesFocus() const override { return false; }
    void keyPressEvent(QKeyEvent *event) override;

private:
    void giris();
    void anaMakina();
};
