#pragma once

#include "admin/UserStore.h"
#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QPushButton;

// "Kullanıcı Listesi": the users of the installation.
class TFrm_Tool_Kullanici_List : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Tool_Kullanici_List(QWidget *parent = nullptr);

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnEkranYetki = nullptr;
    QPushButton *btnSirketYetki = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    // Reads the list again and makes the user current (0: the first row).
    void reload(int selectId = 0);

    static constexpr int Screen = UserStore::UsersScreen;

private:
    void edit(int userId);
    void remove();
    void screenRights();
    void companyRights();
    int currentId() const;
};
