#pragma once

#include "frame/GridQuery.h"
#include "frame/ui/GridModel.h"
#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLabel;
class QPushButton;

// A read-only list of one site's records with the site's name above it: the fitted parts and the
// fault and maintenance history of a site. A double-click opens the row's record.
class SiteHistoryWindow : public TFrm_Inherited
{
    Q_OBJECT
public:
    int siteId() const { return m_siteId; }

    QLabel *lblTesis = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnKapat = nullptr;

protected:
    SiteHistoryWindow(int siteId, const QString &caption, const QString &layoutName, const QList<GridColumn> &columns,
                      const ListQuery &source, QWidget *parent);

private:
    // Opens the fault or maintenance window on the current row's record (positioned on its line)
    // and reads the list again.
    void openRecord();

    int m_siteId;
};

class TFrm_Tesis_TakilanMalzeme : public SiteHistoryWindow
{
    Q_OBJECT
public:
    explicit TFrm_Tesis_TakilanMalzeme(int siteId, QWidget *parent = nullptr);
};

class TFrm_Tesis_ArizaBakimList : public SiteHistoryWindow
{
    Q_OBJECT
public:
    explicit TFrm_Tesis_ArizaBakimList(int siteId, QWidget *parent = nullptr);
};
