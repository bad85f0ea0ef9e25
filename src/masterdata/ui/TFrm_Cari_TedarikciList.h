#pragma once

#include "masterdata/ui/CustomerKindList.h"

// "Tedarikçi Listesi": the suppliers (CariTip 3) with their balance, filtered by code, title and
// representative; adds, changes, deletes and prints them.
class TFrm_Cari_TedarikciList : public CustomerKindList
{
    Q_OBJECT
public:
    // The supplier list prints as report type 18 (data set "Tedarikci").
    static constexpr int ReportType = 18;

    explicit TFrm_Cari_TedarikciList(QWidget *parent = nullptr);

protected:
    // Opens the supplier card (0: a new supplier); returns the id of the supplier it saved, 0 if none.
    int openCard(int customerId) override;
};
