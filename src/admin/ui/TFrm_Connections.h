#pragma once

#include "frame/ui/TFrm_Inherited.h"

class QLineEdit;
class QPushButton;
struct DbSettings;

// "Ana Makina Ayarları": the main machine the program works with, the program's account and the
// report account that free reports run on. The typed settings are tried on the test connection
// first; only settings that connect are saved to mysql.config, and then the program's connections
// are pointed at them. A login in progress ends with the save (ConnectionSettings::save): whoever
// opened the window logs in again. Shown at start when the central database cannot be read, from
// the login window and from the main menu.
class TFrm_Connections : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Connections(QWidget *parent = nullptr);

    QLineEdit *txtAnaMakina = nullptr;
    QLineEdit *txtKullanici = nullptr;
    QLineEdit *txtSifre = nullptr;
    QLineEdit *txtPort = nullptr;
    QLineEdit *txtWebPort = nullptr;
    QLineEdit *txtOnEk = nullptr;
    QLineEdit *txtRaporKullanici = nullptr;
    QLineEdit *txtRaporSifre = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    bool isFrameWindow() const override { return true; }

protected:
    bool wantsInfoSuffix() const override { return false; }

private:
    void loadCurrent();
    void save();
    DbSettings typedSettings() const;
};
