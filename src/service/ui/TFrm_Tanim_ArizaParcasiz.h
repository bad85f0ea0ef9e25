#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class LookupCombo;
class OverlayPanel;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Parçasız Arıza Tanımları": the repairs made without a part, each under a fault group, and
// whether the place of the repair must be given. A definition used in a repair line is not deleted.
class TFrm_Tanim_ArizaParcasiz : public TFrm_Inherited
{
    Q_OBJECT
    Q_PROPERTY(int sonucId READ savedId)
public:
    // With a text the window opens adding a definition of that text (the repair-line window offers
    // a typed text that is not defined yet).
    explicit TFrm_Tanim_ArizaParcasiz(const QString &initialText = QString(), QWidget *parent = nullptr);

    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    OverlayPanel *pnlEdit = nullptr;
    LookupCombo *cmbGrup = nullptr;
    QLineEdit *txtTanim = nullptr;
    QCheckBox *chkYerBelirt = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    // The definition saved last while the window was open (0: none).
    int savedId() const { return m_savedId; }
    void reload(int selectId = 0);

protected:
    void escapePressed() override;
    void prepareForShow() override;

private:
    void add(const QString &text = QString());
    void edit();
    void save();
    void remove();

    QString m_initialText;
    int m_editId = 0;
    int m_savedId = 0;
};
