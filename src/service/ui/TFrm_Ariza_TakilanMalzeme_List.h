#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLabel;
class QPushButton;

// "Takılan Malzeme Listesi": every part fitted at one site in its fault and maintenance records,
// with the staff member, voucher, month, prices and TL amounts.
class TFrm_Ariza_TakilanMalzeme_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    // `title` names the site in the window's heading (empty: the site's name).
    TFrm_Ariza_TakilanMalzeme_List(int siteId, const QString &title, QWidget *parent = nullptr);

    QLabel *lblBaslik = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnKapat = nullptr;

    int siteId() const { return m_siteId; }
    void reload();

protected:
    void prepareForShow() override;

private:
    int m_siteId = 0;
};
