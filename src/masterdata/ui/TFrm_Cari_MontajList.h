#pragma once

#include "masterdata/ui/CustomerKindList.h"

// "Revizyon & Montaj Tesis Listesi": the installation and revision firms (CariTip 2) with their
// balance, filtered by code, title and representative; adds, changes, deletes and prints them.
class TFrm_Cari_MontajList : public CustomerKindList
{
    Q_OBJECT
public:
    // The firm list prints as report type 19 (data sets "Montaj" and their sites, "Tesis").
    static constexpr int ReportType = 19;

    explicit TFrm_Cari_MontajList(QWidget *parent = nullptr);

protected:
    // Opens the firm card (0: a new firm); returns the id of the firm it saved, 0 if none.
    int openCard(int customerId) override;
};
