#pragma once

#include <QHash>

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// "Ayarlar": the program settings shared by all workstations (ayarlar), the workstation's own
// settings (Ayarlar.ini), the language and the remote backup targets.
class TFrm_Tool_Ayarlar : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tool_Ayarlar(QWidget *parent = nullptr);

    static constexpr int Screen = 145;
    // Saving the settings needs the write right of the definitions screen.
    static constexpr int SaveScreen = 141;

    QTabWidget *pgAyarlar = nullptr;
    DataGrid *grdDil = nullptr;
    // The editors of the ayarlar columns, by column.
    QLineEdit *edit(const QString &column) const { return m_edits.value(column); }
    QCheckBox *check(const QString &column) const { return m_checks.value(column); }
    QSpinBox *spnKurusHane = nullptr;
    QRadioButton *rbGenelBarkod = nullptr;
    QRadioButton *rbBolumBarkod = nullptr;
    QCheckBox *chkBarkodM = nullptr;
    QCheckBox *chkBarkodK = nullptr;
    QCheckBox *chkBarkodU = nullptr;
    QComboBox *cmbArizaEPostaGonderen = nullptr;
    QPushButton *btnSifreUret = nullptr;
    // Ayarlar.ini
    QLineEdit *txtYedekPath = nullptr;
    QPushButton *btnYedekPath = nullptr;
    QLineEdit *txtYedekSilGun = nullptr;
    QHash<QString, QCheckBox *> iniChecks; // by Ayarlar.ini key
    // remote backup targets
    DataGrid *grdYedek = nullptr;
    QLineEdit *txtTanimAdi = nullptr;
    QComboBox *cmbTip = nullptr;
    QLineEdit *txtSunucu = nullptr;
    QLineEdit *txtPort = nullptr;
    QLineEdit *txtUser = nullptr;
    QLineEdit *txtPass = nullptr;
    QLineEdit *txtKlasor = nullptr;
    QLineEdit *txtSaat = nullptr;
    QLineEdit *txtSilgun = nullptr;
    QList<QCheckBox *> chkGunler;
    QLineEdit *txtZipSifre = nullptr;
    QLineEdit *txtZipAciklama = nullptr;
    QWidget *pnlZip = nullptr;
    QPushButton *btnZipSifre = nullptr;
    QCheckBox *chkYeniKayit = nullptr;
    QPushButton *btnYedekEkle = nullptr;
    QPushButton *btnYedekVazgec = nullptr;

    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // Selects a language row by its name ("English") or locale ("en_US"); false when there is none.
    bool selectLanguage(const QString &nameOrLocale);

private:
    QWidget *languageTab();
    QWidget *definitionsTab();
    QWidget *numberingTab();
    QWidget *generalTab();
    QWidget *otherTab();
    QWidget *backupTab();
    QLineEdit *addEdit(class QGridLayout *grid, const QString &caption, const QString &column, int row = -1, int col = 0);
    QCheckBox *addCheck(const QString &caption, const QString &column);

    void load();
    void save();
    void updateEnabling();
    void loadTarget(int id);
    void resetTarget();
    void saveTarget();
    QString selectedLanguage() const;

    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, QCheckBox *> m_checks;
    QString m_openedLanguage;
    int m_targetId = 0;
};
