#pragma once

#include <QVariantMap>

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;

// "Tesis Arama": finds a site by its customer, code, name, contact or address; a double click
// hands the site back to the caller (property tesisId) and closes. For maintenance customers only
// sites whose contract is in force are offered.
class TFrm_Tesis_Arama : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int tesisId READ siteId)
public:
    // kind: the customers' CariTip (0 all); code and title prefill the filters.
    TFrm_Tesis_Arama(int kind, const QString &code, const QString &title, QWidget *parent = nullptr);
    // The catalogue's argument: QVariantMap{CariTip, CariKod, Unvani}.
    static TFrm_Tesis_Arama *fromArgument(const QVariant &argument, QWidget *parent);

    int siteId() const { return m_chosen; }

    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtTesisKodu = nullptr;
    QLineEdit *txtTesisAdi = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QLineEdit *txtAdres = nullptr;
    QLineEdit *txtCadde = nullptr;
    QLineEdit *txtMahalle = nullptr;
    QLineEdit *txtIlce = nullptr;
    QLineEdit *txtIl = nullptr;
    QPushButton *btnAra = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSec = nullptr;
    QPushButton *btnKapat = nullptr;

    void search();

protected:
    void prepareForShow() override;
    bool enterMovesFocus() const override { return false; }

private:
    void choose();
    void change();

    int m_kind;
    int m_chosen = 0;
};
