#pragma once

#include "frame/ui/TFrm_Inherited.h"
#include "reporting/ReportCatalog.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The report heading: whether reports carry the firm's logo and address, the address text, the
// logo picture, and the base template every new template starts from ("Dizayn").
class TFrm_Rpt_RaporAyar : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Rpt_RaporAyar(QWidget *parent = nullptr);

    QCheckBox *chkLogoEkle = nullptr;
    QCheckBox *chkAdresEkle = nullptr;
    QPlainTextEdit *txtAdres = nullptr;
    QLabel *imgLogo = nullptr;
    QPushButton *btnLogoEkle = nullptr;
    QPushButton *btnLogoTemizle = nullptr;
    QPushButton *btnDizayn = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    void loadPicture(const QString &path);
    void clearPicture();
    void save();
    void designBase();
    const ReportCatalog::Heading &heading() const { return m_heading; }
    bool hasUnsavedChanges() const override;

private:
    void load();
    void showLogo();

    ReportCatalog::Heading m_heading;
    QByteArray m_savedLogo; // the logo as it is stored
};
